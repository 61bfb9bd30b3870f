#pragma once

#include "engine/core/Object.hpp"
#include "game/UI/TemplateScreen.hpp"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace splice {

class AdsMediator;

// The win screen behind the win widgets: a "Level complete!" banner and the currency display.
// Showing it switches the music to the level's end; the currency panel is shown exactly when
// the remote switch `enabledDNA` is 1.
class WinRunnerScreen : public TemplateScreen {
public:
    engine::Ref<AdsMediator> adsMediator;
    engine::Ref<engine::Text> curencyTMP;
    engine::Ref<engine::RectTransform> dnaRT;
    engine::Ref<engine::RectTransform> curencyPanel;

    engine::RectTransform* DNART() const { return dnaRT.Get(); }
    engine::RectTransform* CurencyPanel() const { return curencyPanel.Get(); }

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Show(bool immediately) override;
};

// The music of the level's end, faded in over 0.2 s (the win and lose screens show it).
void LevelEndMusic();

}  // namespace splice
