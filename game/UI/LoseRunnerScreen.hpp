#pragma once

#include "engine/core/Object.hpp"
#include "game/UI/TemplateScreen.hpp"

namespace engine {
class Button;
}

namespace splice {

// The lose screen; showing it switches the music to the level's end. `retryButton` (optional)
// is the way back to the laboratory; the lose command listens to it.
class LoseRunnerScreen : public TemplateScreen {
public:
    engine::Ref<engine::Button> retryButton;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Show(bool immediately) override;
};

}  // namespace splice
