/*
 * Animates a fixed set of small child images, either as twinkling dust or as a single outward
 * burst. Awake builds the images once; Update then advances the shared burst age or each glint's
 * phase, and Apply turns those numbers into position, alpha and scale. Play and Stop only change
 * state, so their effect shows at the next Update.
 */
#include "game/progression/UiSparkles.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/TextureSprite.hpp"

namespace splice {
namespace {
constexpr float kTwoPi = 6.28318530718f;
}

void UiSparkles::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "count", count);
    engine::Field(visitor, "size", size);
    engine::Field(visitor, "color", color);
    engine::Field(visitor, "speed", speed);
    engine::Field(visitor, "burst", burst);
    engine::Field(visitor, "lifetime", lifetime);
    engine::Field(visitor, "burstDistance", burstDistance);
    engine::Field(visitor, "emissionEnabled", emissionEnabled);
    engine::Field(visitor, "texture", texture);
}

void UiSparkles::Awake() {
    Build();
    // A burst rests until Play, while dust may start by itself. emissionEnabled is read only here,
    // so changing it later has no effect.
    playing_ = emissionEnabled && !burst;
    presence_ = 0.0f;
    Apply(0.0f);
}

void UiSparkles::Build() {
    engine::RectTransform* own = GetComponent<engine::RectTransform>();
    // Without a rectangle of its own, glints scatter up to 100 units from the centre on each axis.
    const engine::Vec2 half = own ? own->rect().size() * 0.5f : engine::Vec2(100.0f);
    engine::Random& random = world()->random();
    const engine::Sprite sprite = SpriteOf(texture.Get());
    // A negative count makes no glints, and 64 is the upper limit.
    const int made = std::clamp(count, 0, 64);
    glints_.reserve(static_cast<size_t>(made));
    for (int i = 0; i < made; ++i) {
        engine::GameObject& object =
            world()->CreateGameObject("Glint", gameObject() ? transform() : nullptr);
        auto* rect = object.AddComponent<engine::RectTransform>();
        rect->sizeDelta = {size, size};
        auto* image = object.AddComponent<engine::Image>();
        image->sprite = sprite;
        image->raycastTarget = false;
        image->color = color;
        Glint glint;
        glint.image = image;
        // These draws come from the world's shared generator, so adding or reordering one shifts
        // the values that follow.
        glint.home = {random.Range(-half.x, half.x), random.Range(-half.y, half.y)};
        const float heading = random.Range(0.0f, kTwoPi);
        glint.direction = {std::cos(heading), std::sin(heading)};
        glint.phase = random.Range(0.0f, 1.0f);
        glint.scale = random.Range(0.6f, 1.3f);
        rect->anchoredPosition = glint.home;
        glints_.push_back(glint);
    }
}

void UiSparkles::Play() {
    playing_ = true;
    // Resetting the age lets Play restart a burst that is still in flight.
    age_ = 0.0f;
}

void UiSparkles::Stop() {
    playing_ = false;
}

void UiSparkles::Update() {
    // Unscaled time keeps the glints moving while the game's time scale is zero.
    const float dt = world()->time().unscaledDeltaTime();
    if (burst) {
        if (playing_) {
            age_ += dt;
            if (age_ >= lifetime) {
                playing_ = false;
            }
        }
    } else {
        const float target = playing_ ? 1.0f : 0.0f;
        // Presence moves by at most 3 x dt, so a full fade takes a third of a second: with dt 0.1
        // it goes 0, 0.3, 0.6, 0.9, 1.
        presence_ += std::clamp(target - presence_, -dt * 3.0f, dt * 3.0f);
        for (Glint& glint : glints_) {
            glint.phase = std::fmod(glint.phase + dt * speed * glint.scale, 1.0f);
        }
    }
    Apply(presence_);
}

void UiSparkles::Apply(float fadeIn) {
    // A zero lifetime counts as finished, which also avoids dividing by zero.
    const float t = lifetime > 0.0f ? std::clamp(age_ / lifetime, 0.0f, 1.0f) : 1.0f;
    for (Glint& glint : glints_) {
        engine::Image* image = glint.image.Get();
        if (!image) {
            continue;
        }
        auto& rect = image->rectTransform();
        float alpha = 0.0f;
        float scale = glint.scale;
        if (burst) {
            if (playing_) {
                // Ease-out: at t = 0.5 the reach is already 0.75, so with burstDistance 420 and
                // glint scale 1 the glint is 315 units out, at half alpha.
                const float reach = 1.0f - (1.0f - t) * (1.0f - t);
                rect.anchoredPosition = glint.direction * (burstDistance * glint.scale * reach);
                alpha = 1.0f - t;
                scale *= 1.0f - 0.5f * t;
            }
        } else {
            // The wave is 0 at phase 0 and 1 at phase 0.5, so the jump from 1 back to 0 happens
            // while the glint is invisible.
            const float wave = 0.5f - 0.5f * std::cos(glint.phase * kTwoPi);
            alpha = wave * fadeIn;
            scale *= 0.5f + 0.5f * wave;
            rect.anchoredPosition = glint.home;
        }
        image->color = engine::Vec4(color.x, color.y, color.z, color.w * alpha);
        image->transform()->SetLocalScale(engine::Vec3(scale, scale, 1.0f));
    }
}

}  // namespace splice
