/*
 * Keeps a local pose as the source of truth and derives the world pose from it on demand. Local
 * setters mark the node and its descendants dirty; a world getter calls UpdateWorld, which brings
 * the ancestors up to date first and then caches the result. World setters convert their value
 * into the parent's space and go through the local setters, so all pose changes here share one
 * path. The hierarchy itself lives in the child list of the parent game object or the root list of
 * the scene, and reparenting and reordering move the owning pointers there.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Quaternions.hpp"

namespace engine {
namespace {

using Quaternions::AngleAxis;
using Quaternions::Euler;
using Quaternions::LookRotation;
using Quaternions::ToEuler;

const glm::vec3 kForward(0.0f, 0.0f, 1.0f);
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
const glm::vec3 kRight(1.0f, 0.0f, 0.0f);

}  // namespace

Transform::Transform() {
    receivesTicks_ = false;
}

Transform* Transform::parent() const {
    GameObject* parentObject = gameObject()->Parent();
    return parentObject ? &parentObject->transform() : nullptr;
}

// Returns this transform itself when it has no parent.
Transform* Transform::root() const {
    const Transform* node = this;
    while (Transform* up = node->parent()) {
        node = up;
    }
    return const_cast<Transform*>(node);
}

size_t Transform::childCount() const {
    return gameObject()->ChildCount();
}

Transform* Transform::GetChild(size_t index) const {
    return &gameObject()->Child(index)->transform();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = *gameObject();
    if (newParent == parent()) {
        return;
    }
    // The walk starts at the new parent itself, so parenting an object to itself is refused too. A
    // cycle would make every upward walk, such as root(), endless.
    for (const Transform* node = newParent; node; node = node->parent()) {
        if (node == this) {
            Log::Error("Cannot parent '{0}' under its own descendant '{1}'", self.name(),
                       newParent->gameObject()->name());
            return;
        }
    }
    // The world pose must be read before the move; afterwards the same local values would be
    // measured from the new parent.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    World& world = self.world();
    // With no new parent the object becomes a root of the scene it is already in.
    Scene* scene = newParent ? newParent->gameObject()->scene() : self.scene();
    world.AttachTo(world.DetachFromOwner(self), newParent ? newParent->gameObject() : nullptr,
                   scene);
    if (worldPositionStays) {
        SetPositionAndRotation(worldPosition, worldRotation);
        const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        // Undoes the per-axis product in UpdateWorld: a world scale of 6 under a parent scale of 2
        // needs a local scale of 3. An axis where the parent is nearly zero cannot be undone, so
        // the world value is used as it is.
        auto safeDivide = [](float a, float b) { return std::abs(b) > 1e-8f ? a / b : a; };
        SetLocalScale({safeDivide(worldScale.x, parentScale.x),
                       safeDivide(worldScale.y, parentScale.y),
                       safeDivide(worldScale.z, parentScale.z)});
    }
}

// Position in the parent's child list, or in the scene's root list for an object without a parent;
// -1 if it is not found there.
int Transform::GetSiblingIndex() const {
    GameObject& self = *gameObject();
    const auto& siblings = self.Parent() ? self.Parent()->children_ : self.scene()->roots_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &self) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& self = *gameObject();
    auto& siblings = self.Parent() ? self.Parent()->children_ : self.scene()->roots_;
    const int current = GetSiblingIndex();
    const int last = static_cast<int>(siblings.size()) - 1;
    // Out-of-range indices go to the nearest end: with five siblings, 9 becomes 4 and -1 becomes
    // 0. SetAsLastSibling relies on this.
    const int target = std::clamp(index, 0, last);
    if (current == target) {
        return;
    }
    // The index means the final position, so it needs no correction for the removal: moving B from
    // 1 to 3 in A B C D E leaves A C D E, then gives A C D B E. Moving the pointer out first keeps
    // erase from destroying the object.
    auto owned = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(owned));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

// A transform counts as a child of itself, because the walk begins at this node.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node; node = node->parent()) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::Find(std::string_view childName) const {
    GameObject& self = *gameObject();
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        if (self.Child(i)->name() == childName) {
            return &self.Child(i)->transform();
        }
    }
    return nullptr;
}

// Stopping at a dirty node is valid only because UpdateWorld cleans a node's ancestors before the
// node, so no clean node sits below a dirty one. The count moves only when a clean node turns
// dirty: two setters with no world read between them add at most 1.
void Transform::MarkDirty() {
    if (dirty_) {
        return;  // a dirty node's descendants are dirty already
    }
    dirty_ = true;
    ++poseChanges_;
    GameObject& self = *gameObject();
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        self.Child(i)->transform().MarkDirty();
    }
}

void Transform::UpdateWorld() const {
    if (!dirty_) {
        return;
    }
    // Read right to left: a point is scaled, then rotated, then moved.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    // Each call on the parent updates it first, so the recursion reaches up to the nearest clean
    // ancestor and works back down.
    if (const Transform* up = parent()) {
        localToWorld_ = up->localToWorldMatrix() * local;
        // Normalizing at each level keeps rounding errors from growing with depth.
        worldRotation_ = glm::normalize(up->rotation() * localRotation_);
        // Per-axis product, so (2,1,1) over (3,1,1) gives (6,1,1). When a rotation lies between
        // unequal scales the matrix holds a shear that these three numbers cannot express.
        lossyScale_ = up->lossyScale() * localScale_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // The conversions to a matrix and the inverses used here assume a unit quaternion.
    localRotation_ = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    MarkDirty();
}

glm::vec3 Transform::localEulerAngles() const {
    return ToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(Euler(degrees));
}

glm::vec3 Transform::position() const {
    UpdateWorld();
    // GLM matrices are stored by column, and the fourth column holds the translation.
    return glm::vec3(localToWorld_[3]);
}

glm::quat Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

glm::vec3 Transform::lossyScale() const {
    UpdateWorld();
    return lossyScale_;
}

void Transform::SetPosition(const glm::vec3& position) {
    const Transform* up = parent();
    // Under an unrotated parent at x = 10 with scale 2, a world x of 14 becomes a local x of 2.
    SetLocalPosition(up ? up->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* up = parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(up ? glm::inverse(up->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(Euler(degrees));
}

const glm::mat4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return localToWorld_;
}

// Inverted anew on every call, so keep the result when converting many points. The matrix has no
// inverse if a scale along the chain is zero.
glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::forward() const {
    return rotation() * kForward;
}
glm::vec3 Transform::up() const {
    return rotation() * kUp;
}
glm::vec3 Transform::right() const {
    return rotation() * kRight;
}

void Transform::SetForward(const glm::vec3& direction) {
    SetRotation(LookRotation(direction));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    // With w = 1 the translation applies; the vector versions below pass 0 to leave it out.
    return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
    return rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(rotation()) * direction;
}

glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(vector, 0.0f));
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(vector, 0.0f));
}

// A Self offset is turned by the rotation but not scaled: with its forward along world +X and a
// scale of 3, an offset of (0,0,2) moves the object by 2 along +X.
void Transform::Translate(const glm::vec3& offset, Space space) {
    if (space == Space::Self) {
        SetPosition(position() + TransformDirection(offset));
    } else {
        SetPosition(position() + offset);
    }
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat delta = Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as in the other
        // branch, about the world's.
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    // The axis may have any length except zero, which cannot be normalized.
    const glm::quat delta = AngleAxis(degrees, glm::normalize(axis));
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 direction = worldTarget - position();
    // The limit is on the squared length, so targets closer than 1e-6 units give no usable
    // direction and leave the rotation unchanged.
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    SetRotation(LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) {
    LookAt(target.position(), worldUp);
}

}  // namespace engine
