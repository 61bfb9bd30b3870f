#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace splice {

class DummyController;

// A racer's floating name label in the interface. It follows an anchor on the racer (the
// dummy's head socket, else the dummy, else the racer itself): each late tick the height eases
// toward the anchor's height plus `offset.y` (critically damped, 0.1 s), the point is moved
// back along the anchor's forward axis by `offset.x` and along its up axis by `offset.z`, then
// projected with the main camera and placed in the label parent's local space. A point behind
// the camera puts the label off screen. The text is the first Text among its children.
class NickNameWidget : public engine::Component {
public:
    static constexpr float kHeightSmoothTime = 0.1f;

    glm::vec3 offset{0.0f};
    engine::Ref<engine::Transform> parentTransform;
    engine::Ref<DummyController> dummy;
    glm::vec3 previusPos{0.0f};
    float factor = 0.0f;
    engine::Ref<engine::RectTransform> rectTransform;

    DummyController* DummyContoller() const { return dummy.Get(); }

    void SetName(std::string_view nick);
    // Follows this racer from now on; the label jumps to the anchor's screen point at once.
    void SetDummy(DummyController& contoller);
    void UpdatePosition(const glm::vec3& pos);
    // The label's text, or null when the template has none.
    engine::Text* Label();

    void LateUpdate() override;
    void VisitFields(engine::FieldVisitor& v) override;

private:
    void PlaceAt(const glm::vec3& worldPoint);

    engine::Ref<engine::Text> label_;
};

// The anchor a racer's decorations follow: its dummy's head socket, else the dummy, else the
// racer's own transform.
engine::Transform* RacerHeadAnchor(DummyController& contoller);

}  // namespace splice
