#pragma once

#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/dummy/ISubMoprh.hpp"

namespace splice {

// Holds the morph's rigid bodies and switches them between simulated and kinematic. Ignores
// the weight.
class MorphPhysic : public engine::Component, public ISubMoprh {
public:
    MorphPhysic() { receivesTicks_ = false; }

    engine::Ref<MorphObject> morphObject;
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;

    void Setup(MorphObject& morph) override;
    void SetWeight(float /*weight*/) override {}
    float GetWeight() const override { return 0.0f; }

    // True: every body simulated; false: every body kinematic.
    void Active(bool isActive);

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace splice
