/*
 * Splits the morph list into default and custom morphs by the start of the asset name. For the
 * list HumanA, Wolf, an empty slot, Wolf, the defaults are HumanA and the customs are Wolf once.
 */
#include "game/data/MorphsDatabase.hpp"

#include <algorithm>

namespace splice {

bool MorphsDatabase::IsDefaultMorph(const MorphData& morph) {
    return morph.name().starts_with(kDefaultMorphPrefix);
}

std::vector<engine::Ref<MorphData>> MorphsDatabase::DefaultMorphs() const {
    std::vector<engine::Ref<MorphData>> defaults;
    for (const auto& morph : datas) {
        // Empty slots are tested before the dereference; repeated defaults are kept, unlike in
        // CustomMorphs.
        if (morph && IsDefaultMorph(*morph)) {
            defaults.push_back(morph);
        }
    }
    return defaults;
}

std::vector<engine::Ref<MorphData>> MorphsDatabase::CustomMorphs() const {
    std::vector<engine::Ref<MorphData>> customs;
    for (const auto& morph : datas) {
        if (!morph || IsDefaultMorph(*morph)) {
            continue;
        }
        if (std::find(customs.begin(), customs.end(), morph) == customs.end()) {
            customs.push_back(morph);
        }
    }
    return customs;
}

}  // namespace splice
