/*
 * Records where each joint stands relative to the dummy by walking the hierarchy once and
 * multiplying local matrices on the way down.
 */
#include "game/dummy/procedural/DummyRestPose.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.hpp"

namespace splice {

namespace {

glm::mat4 LocalMatrix(const engine::Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}

void CollectJoints(engine::Transform& node, const glm::mat4& rootFromNode,
                   std::vector<DummyRestPose::Joint>& out) {
    for (size_t i = 0; i < node.childCount(); ++i) {
        engine::Transform& child = *node.GetChild(i);
        const glm::mat4 rootFromChild = rootFromNode * LocalMatrix(child);
        const std::string& name = child.gameObject()->name();
        // Other nodes are not recorded, but their transforms still count in the product and their
        // children are still searched.
        if (name.find("joint") != std::string::npos) {
            out.push_back({name, engine::Ref<engine::Transform>(&child), rootFromChild});
        }
        CollectJoints(child, rootFromChild, out);
    }
}

}  // namespace

void DummyRestPose::Capture() {
    joints_.clear();
    // Starting from identity leaves out the dummy's own placement, so the result does not depend
    // on where it stands.
    CollectJoints(*transform(), glm::mat4(1.0f), joints_);
}

const DummyRestPose::Joint* DummyRestPose::Find(std::string_view name) const {
    // If two joints share a name, the first in depth-first order wins.
    for (const Joint& joint : joints_) {
        if (joint.name == name) {
            return &joint;
        }
    }
    return nullptr;
}

}  // namespace splice
