/*
 * Drives an icon through two independent settings, its look and its content. SetState starts the
 * fade and scale tweens of a look, except that in Pulse the scale is written by Update every
 * frame. SetContentType picks the picture and either shows it at once or starts Flip, which turns
 * the icon and swaps the picture midway. SetIcon only stores the texture, so it appears with a
 * later SetContentType.
 */
#include "game/fight/HitIcon.hpp"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.hpp"
#include "engine/render/Texture.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/UI/TextureSprite.hpp"

namespace splice {

void HitIcon::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "canvasGroup", canvasGroup);
    engine::Field(v, "outline", outline);
    engine::Field(v, "iconImage", iconImage);
    engine::Field(v, "questionIcon", questionIcon);
    engine::Field(v, "state", state);
    engine::Field(v, "hitIcon", hitIcon);
}

void HitIcon::SetIcon(engine::Texture* icon) {
    hitIcon = engine::Ref<engine::Texture>(icon);
}

void HitIcon::ShowSprite(engine::Texture* sprite) {
    if (iconImage) {
        iconImage->sprite = SpriteOf(sprite);
    }
}

void HitIcon::SetContentType(ContentType contentType, bool immediately) {
    StopRoutine(contentSwitch_);
    // Content() reports the new type from here on, even while the old picture is still turning
    // away.
    content_ = contentType;
    engine::Texture* target =
        contentType == ContentType::Question ? questionIcon.Get() : hitIcon.Get();
    if (immediately || !gameObject()->activeInHierarchy()) {
        ShowSprite(target);
        return;
    }
    contentSwitch_ = StartRoutine(Flip(target));
}

engine::Routine HitIcon::Flip(engine::Texture* target) {
    engine::Ref<engine::Texture> sprite(target);
    // Finishing the earlier turn first keeps the resting angles half a turn apart: starting from
    // 90 degrees would end at 270 and leave the icon edge-on.
    if (rotationTween_.IsActive()) {
        rotationTween_.Complete();
    }
    engine::Transform& self = *transform();
    const glm::quat end =
        self.localRotation() * glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    rotationTween_ = engine::Tweens::LocalRotateQuaternion(self, end, kFlipSeconds);
    co_await engine::Wait::Seconds{kFlipSeconds * 0.5f};
    ShowSprite(sprite.Get());
    co_await engine::Wait::Until{[this] { return !rotationTween_.IsActive(); }};
}

void HitIcon::SetState(State newState) {
    state = newState;
    // Both tweens go before the new look starts; a leftover scale tween would compete with Update
    // in Pulse.
    scaleTween_.Kill();
    alphaTween_.Kill();
    if (outline) {
        outline->SetActive(false);
    }
    engine::Ref<engine::CanvasGroup> group = canvasGroup;
    auto fade = [group](float alpha) {
        return engine::Tweens::Fade([group] { return group ? group->alpha : 1.0f; },
                                    [group](float a) {
                                        if (group) {
                                            group->alpha = a;
                                        }
                                    },
                                    alpha, kLookSeconds);
    };
    switch (newState) {
        case State::Pulse:
            if (outline) {
                outline->SetActive(true);
            }
            alphaTween_ = fade(1.0f);
            break;
        case State::Disabled:
            alphaTween_ = fade(0.5f);
            scaleTween_ = engine::Tweens::Scale(*transform(), 0.8f, kLookSeconds);
            break;
        case State::Default:
            scaleTween_ = engine::Tweens::Scale(*transform(), 0.8f, kLookSeconds);
            alphaTween_ = fade(1.0f);
            break;
    }
}

void HitIcon::Update() {
    if (state != State::Pulse) {
        return;
    }
    const float t = static_cast<float>(world()->time().time());
    // The sine spans -1 to 1, so the scale runs from 0.8 to 1.0, one breath taking about 2.1 s.
    // World time drives it, so icons pulsing in the same world move in step.
    transform()->SetLocalScale(glm::vec3(0.9f + 0.1f * std::sin(3.0f * t)));
}

}  // namespace splice
