#pragma once

#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
}

namespace splice {

// Bricks scattered on a climbing wall's face, varied once on creation (all draws from the
// world's seeded random), in this order:
// 1. hideBricksCount bricks are deactivated, each picked uniformly (one may be picked twice);
// 2. every brick turns about its own forward axis by a random angle in [-90, 90] degrees;
// 3. every brick gets a uniform local scale in [0.5, 1];
// 4. every brick shifts by random amounts in [-0.05, 0.05] along its local x and y.
class WallClimbBrick : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> bricks;
    int hideBricksCount = 1;

    WallClimbBrick() { receivesTicks_ = false; }

    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "bricks", bricks);
        engine::Field(v, "hideBricksCount", hideBricksCount);
    }

    void Awake() override;
};

}  // namespace splice
