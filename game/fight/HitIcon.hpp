#pragma once

#include <cstdint>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"

namespace engine {
class Texture;
}

namespace splice {

// A stand-alone hit icon with three looks: Default (scale 0.8, opaque), Disabled (scale 0.8,
// half transparent) and Pulse (glowing outline, opaque, its scale breathing 0.9 + 0.1 sin 3t).
// Its content is either the hit's own icon or a question mark; a content change flips the
// icon half a turn about its up axis in 0.5 s, swapping the picture half-way.
class HitIcon : public engine::Component {
public:
    enum class State : std::int32_t { Default = 0, Disabled = 1, Pulse = 2 };
    enum class ContentType : std::int32_t { HitIcon = 0, Question = 1 };

    static constexpr float kLookSeconds = 0.3f;
    static constexpr float kFlipSeconds = 0.5f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> outline;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Texture> questionIcon;
    State state = State::Default;
    engine::Ref<engine::Texture> hitIcon;

    void SetIcon(engine::Texture* icon);
    void SetContentType(ContentType contentType, bool immediately);
    void SetState(State newState);
    ContentType Content() const { return content_; }

    void VisitFields(engine::FieldVisitor& v) override;
    void Update() override;

private:
    engine::Routine Flip(engine::Texture* target);
    void ShowSprite(engine::Texture* sprite);

    engine::RoutineHandle contentSwitch_;
    engine::Tween rotationTween_;
    engine::Tween scaleTween_;
    engine::Tween alphaTween_;
    ContentType content_ = ContentType::HitIcon;
};

}  // namespace splice
