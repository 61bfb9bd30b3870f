/*
 * Lists the morphs worn on a record's target that the record does not name as compatible.
 */
#include "game/dummy/MorphOverlap.hpp"

#include <algorithm>

#include "game/dummy/Dummy.hpp"
#include "game/dummy/MorphData.hpp"

namespace splice {

std::vector<int> OverlappingMorphIds(const Dummy& dummy, const MorphData& morphData) {
    const std::vector<int> compatible = morphData.GetCompatibleMorphsIDs();
    std::vector<int> ids;
    for (const MorphObject* morph : dummy.GetMorphs(morphData.target)) {
        // A morph already worn is reported for its own record too, unless the record lists itself.
        if (std::find(compatible.begin(), compatible.end(), morph->id) == compatible.end()) {
            ids.push_back(morph->id);
        }
    }
    return ids;
}

}  // namespace splice
