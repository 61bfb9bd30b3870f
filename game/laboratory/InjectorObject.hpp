#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Types.hpp"
#include "engine/tween/Tween.hpp"

namespace splice {

// A dent-able part of the dummy: during an injection its renderers are swapped for baked
// copies whose shader presses the surface in around a point. CONTRACT HEADER: the owner of the
// injector fills in the rest; these operations keep their signatures.
class InjectorObject : public engine::Component {
public:
    engine::Vec3 position{0.0f};
    engine::Vec3 direction{0.0f, 0.0f, 1.0f};
    float radius = 0.0f;
    float depth = 0.0f;

    void BeginInject() {}
    void EndInject() {}
    void UpdateInjector() {}
    engine::Tween DoDepth(float target, float duration) {
        (void)target, (void)duration;
        return {};
    }
    engine::Tween DoRadius(float target, float duration) {
        (void)target, (void)duration;
        return {};
    }
};

}  // namespace splice
