#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class RendererComponent;
}

namespace splice {

// Switches the renderer on its object on and off, `onSeconds` lit then `offSeconds` dark, in
// step with the world clock (a mine's warning light).
class BlinkingLight : public engine::Component {
public:
    float onSeconds = 0.25f;
    float offSeconds = 0.45f;

    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "onSeconds", onSeconds);
        engine::Field(v, "offSeconds", offSeconds);
    }

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::RendererComponent> renderer_;
};

}  // namespace splice
