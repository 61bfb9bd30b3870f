#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace splice {

// The rest pose of the dummy's skeleton (objects named "...joint..." below it), taken when
// the dummy wakes, before any animation has moved a bone. Procedural skins are built in it.
class DummyRestPose : public engine::Component {
public:
    struct Joint {
        std::string name;
        engine::Ref<engine::Transform> transform;
        glm::mat4 rootFromJoint{1.0f};  // the joint's rest placement in the dummy's space
    };

    DummyRestPose() { receivesTicks_ = false; }

    void Awake() override { Capture(); }
    // Records the current pose as the rest pose.
    void Capture();

    // Null when no joint has that name.
    const Joint* Find(std::string_view name) const;
    const std::vector<Joint>& joints() const { return joints_; }

private:
    std::vector<Joint> joints_;
};

}  // namespace splice
