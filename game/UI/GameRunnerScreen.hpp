#pragma once

#include "engine/core/Object.hpp"
#include "game/UI/TemplateScreen.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace splice {

// The race screen: the start countdown's labels (`counterTMP` for the numbers, `goTMP` for the
// start word) and the level progress bar along the top, whose fill the race launch command
// drives from the player's distance along the course.
class GameRunnerScreen : public TemplateScreen {
public:
    engine::Ref<engine::Text> counterTMP;
    engine::Ref<engine::Text> goTMP;
    engine::Ref<engine::Image> progressImage;

    engine::Image* ProgressImage() const { return progressImage.Get(); }
    engine::Text* CounterTMP() const { return counterTMP.Get(); }
    engine::Text* GoTMP() const { return goTMP.Get(); }

    void VisitFields(engine::FieldVisitor& visitor) override;

    // Hides the start word first, then the standard fade in.
    void Show(bool immediately) override;
    // The bar's fill, clamped to 0..1.
    void UpdateLevelProgress(float progressValue);
};

}  // namespace splice
