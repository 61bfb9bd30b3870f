/*
 * Keeps a name label over a racer on the screen. SetDummy picks the anchor and places the label at
 * once; after that LateUpdate calls UpdatePosition, which works out the next world point. Both end
 * in PlaceAt, which projects the point to the screen. previusPos and factor carry the height
 * smoothing from one tick to the next, so SetDummy resets both for a new racer.
 */
#include "game/runner/NickNameWidget.hpp"

#include <string>

#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/ScreenLayer.hpp"

namespace splice {

namespace {
// Where a label goes while its point is behind the camera.
constexpr glm::vec2 kOffScreen{-100000.0f, -100000.0f};
}  // namespace

engine::Transform* RacerHeadAnchor(DummyController& contoller) {
    if (splice::Dummy* body = contoller.Dummy()) {
        if (MorphSocket* head = body->GetSocket(MorphSocketTarget::Head)) {
            return head->transform();
        }
        return body->transform();
    }
    return contoller.transform();
}

void NickNameWidget::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "offset", offset);
    engine::Field(v, "rectTransform", rectTransform);
}

engine::Text* NickNameWidget::Label() {
    if (!label_) {
        label_ = GetComponentInChildren<engine::Text>(true);
    }
    return label_.Get();
}

void NickNameWidget::SetName(std::string_view nick) {
    if (engine::Text* text = Label()) {
        text->text.assign(nick);
    }
}

void NickNameWidget::SetDummy(DummyController& contoller) {
    dummy = &contoller;
    if (!rectTransform) {
        rectTransform = GetComponent<engine::RectTransform>();
    }
    engine::Transform* anchor = RacerHeadAnchor(contoller);
    parentTransform = anchor;
    previusPos = anchor->position();
    // The label starts at the anchor itself, without the offset and at zero speed; the following
    // late ticks ease it up to the offset height.
    factor = 0.0f;
    PlaceAt(previusPos);
}

void NickNameWidget::UpdatePosition(const glm::vec3& pos) {
    engine::Transform* anchor = parentTransform.Get();
    if (!anchor) {
        return;
    }
    const glm::vec3 anchorPoint = anchor->position();
    // Only the height is eased; the anchor's x and z are taken as they are. With the anchor at y 2
    // and pos.y 0.6 the target height is 2.6. SmoothDamp keeps its current speed in factor, which
    // is why that is a member and not a local.
    const float height = engine::Mathf::SmoothDamp(previusPos.y, anchorPoint.y + pos.y, factor,
                                                   kHeightSmoothTime, world()->time().deltaTime());
    const glm::vec3 point = glm::vec3(anchorPoint.x, height, anchorPoint.z) -
                            anchor->forward() * pos.x + anchor->up() * pos.z;
    previusPos = point;
    PlaceAt(point);
}

void NickNameWidget::LateUpdate() {
    if (dummy) {
        UpdatePosition(offset);
    }
}

void NickNameWidget::PlaceAt(const glm::vec3& worldPoint) {
    bool inFront = false;
    const glm::vec2 screen = MainCameraScreenPoint(*world(), worldPoint, &inFront);
    PlaceAtScreenPoint(*transform(), inFront ? screen : kOffScreen);
}

}  // namespace splice
