#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/PropertyData.hpp"
#include "game/dummy/PropertyModifier.hpp"
#include "game/laboratory/CameraController.hpp"
#include "game/runner/DummyBehaviour.hpp"
#include "game/runner/IDummyController.hpp"
#include "game/runner/PathMovement.hpp"

namespace splice {

class Level;

// One racer (the player's or a bot's): owns its dummy body, its path movement and, for the
// player, the camera follow and the steering. A behaviour stack ordered by Order() decides how
// it moves (the last entry is active); ability modifiers give its speed and damage.
class DummyController : public engine::Component, public IDummyController {
public:
    inline static float XInputSensitivity = 4.0f;

    bool IsPlayer() const override { return isPlayer_; }
    void OnRegister(Level& /*level*/) override {}
    void OnUnregister(Level& /*level*/) override {}

    PathMovement* Movement();
    splice::Dummy* Dummy();
    splice::CameraController* CameraController();
    const glm::vec2& InputVelocity() const { return inputVelocity_; }
    glm::vec3 TargetVelocity();

    void Initialize(Level& level, PathSegment& pathSegment, splice::Dummy& dummy, bool isPlayer);

    // Adds a per-racer copy of the behaviour asset.
    void AddBehaviour(DummyBehaviour& behaviour);
    // Adds a plain behaviour object. The controller owns every entry of its stack (copies and
    // plain objects alike) and frees it when it leaves the stack or the controller is destroyed;
    // OnRemove never frees anything.
    void AddBehaviour(std::unique_ptr<IDummyBehaviour> behaviour);
    void RemoveBehaviour(IDummyBehaviour& behaviour);
    // Removes every entry whose exact type is `type`.
    void RemoveBehaviour(const std::type_info& type);
    template <typename T>
    void RemoveBehaviour() {
        RemoveBehaviour(typeid(T));
    }
    template <typename T>
    bool HasBehaviour() const {
        for (IDummyBehaviour* b : behaviours) {
            if (dynamic_cast<T*>(b) != nullptr) {
                return true;
            }
        }
        return false;
    }
    IDummyBehaviour* ActiveBehaviour() const {
        return behaviours.empty() ? nullptr : behaviours.back();
    }
    const std::vector<IDummyBehaviour*>& Behaviours() const { return behaviours; }

    float GetModifyValue(PropertyType propertyType) const;
    void AddModify(PropertyData* propertyData);
    void RemoveModify(PropertyData* propertyData);
    void AddPropertyModify(IPropertyModifier& modifier);
    void RemovePropertyModify(IPropertyModifier& modifier);
    void RemovePropertyModify(int id);

    void DummyTill(const glm::vec3& velocity, const glm::vec3& axisY);
    void ResetTill();

    void Update() override;

    // The stack; the active behaviour is the last entry.
    std::vector<IDummyBehaviour*> behaviours;

private:
    bool isPlayer_ = false;
    glm::vec2 inputVelocity_{0.0f};
};

}  // namespace splice
