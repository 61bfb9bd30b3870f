#pragma once

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace splice {

class ADSPlacement;

// Puts one in-world ad placement into the scenery: at start, with the remote switch adsEnabled
// non-zero and no placement made yet, `placementTemplate` is instantiated at `spawnPosition`'s
// world position and rotation (the spawner's own when it is not set) as a child of the
// spawner. With adsEnabled 0 the spawner deactivates its object and makes nothing. A missing
// template is an error in the log; a template without an ADSPlacement on its root is a
// warning (the object is still made, it is just scenery then).
class PlacementSpawner : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::Template> placementTemplate;
    engine::Ref<engine::Transform> spawnPosition;

    // The placement made, or null.
    ADSPlacement* Placement() const { return placement.Get(); }
    engine::GameObject* Spawned() const { return spawned_.Get(); }

    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "placementTemplate", placementTemplate);
        engine::Field(v, "spawnPosition", spawnPosition);
    }

private:
    engine::Ref<ADSPlacement> placement;
    engine::Ref<engine::GameObject> spawned_;
};

}  // namespace splice
