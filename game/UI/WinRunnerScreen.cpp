/*
 * Adds two things to the template screen's Show: the switch to the level-end music beforehand and
 * the visibility of the currency panel afterwards.
 */
#include "game/UI/WinRunnerScreen.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/publisher/AdsMediator.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

namespace {
constexpr float kLevelEndMusicFade = 0.2f;
}  // namespace

// Does nothing without an audio manager. Repeated calls are harmless, as MusicStateUpdate ignores
// the state it is already in.
void LevelEndMusic() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->MusicStateUpdate(AudioStates::LevelEnd, kLevelEndMusicFade);
    }
}

void WinRunnerScreen::VisitFields(engine::FieldVisitor& visitor) {
    TemplateScreen::VisitFields(visitor);
    engine::Field(visitor, "adsMediator", adsMediator);
    engine::Field(visitor, "curencyTMP", curencyTMP);
    engine::Field(visitor, "dnaRT", dnaRT);
    engine::Field(visitor, "curencyPanel", curencyPanel);
}

void WinRunnerScreen::Show(bool immediately) {
    LevelEndMusic();
    TemplateScreen::Show(immediately);
    if (engine::RectTransform* panel = curencyPanel.Get()) {
        // Set after the base Show, so this choice comes last; any value other than 1 hides the
        // panel.
        panel->gameObject()->SetActive(Orvel::Kit().gameConfig().enabledDNA == 1);
    }
}

}  // namespace splice
