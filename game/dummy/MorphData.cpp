/*
 * Presents a morph record's fields to a visitor and reduces its compatible morphs to plain ids,
 * which can be compared with the ids of worn morphs.
 */
#include "game/dummy/MorphData.hpp"

namespace splice {

std::vector<int> MorphData::GetCompatibleMorphsIDs() const {
    std::vector<int> ids;
    ids.reserve(compatibleMorphs.size());
    for (const auto& compatible : compatibleMorphs) {
        // An empty slot still adds an entry, so indices match compatibleMorphs.
        ids.push_back(compatible ? compatible->GetInstanceID() : 0);
    }
    return ids;
}

void MorphData::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "target", target);
    engine::Field(v, "morph", morph);
    engine::Field(v, "compatibleMorphs", compatibleMorphs);
    engine::Field(v, "upgradesDatas", upgradesDatas);
    engine::Field(v, "properties", properties);
}

}  // namespace splice
