#pragma once

#include <vector>

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"
#include "game/dummy/MorphTarget.hpp"
#include "game/dummy/PropertyLinkModifier.hpp"
#include "game/dummy/UpgradesData.hpp"

namespace splice {

// One body-part variant a dummy can wear. Identified at run time by its instance id.
class MorphData : public engine::DataAsset {
public:
    MorphTarget target = MorphTarget::Body;
    engine::Ref<engine::Template> morph;
    // Morphs of the same target that stay on when this one is applied.
    std::vector<engine::Ref<MorphData>> compatibleMorphs;
    std::vector<engine::Ref<UpgradesData>> upgradesDatas;
    std::vector<PropertyLinkModifier> properties;

    // The instance id of each compatible morph, in list order (0 for an empty slot).
    std::vector<int> GetCompatibleMorphsIDs() const;

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace splice
