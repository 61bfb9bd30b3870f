#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"

namespace engine {

enum class Space { Self, World };

// Position, rotation and scale of a game object relative to its parent, and the hierarchy.
// Left-handed: +X right, +Y up, +Z forward. Euler angles in degrees, applied Z, then X, then Y.
class Transform final : public Component {
public:
    Transform();

    // Hierarchy.
    Transform* parent() const;
    Transform* root() const;
    size_t childCount() const;
    Transform* GetChild(size_t index) const;
    // Keeps the world pose by default, like a designer dragging an object in the editor.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // The first direct child with this name, or null.
    Transform* Find(std::string_view childName) const;

    // Local pose.
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    void SetLocalScale(const glm::vec3& scale);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World pose.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    // A count that moves on whenever the world pose (or scale) may have changed since it was
    // last read, its own or an ancestor's: equal counts around a reading mean the same pose.
    std::uint32_t poseChanges() const { return poseChanges_; }

    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;
    void SetForward(const glm::vec3& direction);

    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    // Directions are rotated only; vectors are also scaled.
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
    glm::vec3 TransformVector(const glm::vec3& vector) const;
    glm::vec3 InverseTransformVector(const glm::vec3& vector) const;

    void Translate(const glm::vec3& offset, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

private:
    friend class World;

    void MarkDirty();
    void UpdateWorld() const;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};

    mutable bool dirty_ = true;
    std::uint32_t poseChanges_ = 0;
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 lossyScale_{1.0f};
};

}  // namespace engine
