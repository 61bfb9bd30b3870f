#pragma once

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Transform.hpp"
#include "game/audio/AudioOutputs.hpp"
#include "game/audio/AudioSettings.hpp"
#include "game/audio/AudioStates.hpp"
#include "game/audio/ButtonSounds.hpp"
#include "game/audio/GameSounds.hpp"
#include "game/flow/Singleton.hpp"
#include "game/laboratory/IngredientType.hpp"

namespace splice {

// Plays the game's sound cues and runs its music. The audio state picks the track heard, its
// volume and the low-pass cutoff of the mix; a state change cross-fades the two tracks and
// moves the cutoff along the settings' curve, in unscaled time (so fades run while the game
// is paused). Kept alive across scene loads.
class AudioManager : public Singleton<AudioManager> {
public:
    AudioManager();

    void VisitFields(engine::FieldVisitor& v) override;

    AudioSettings settings;
    AudioOutputs outputs;
    GameSounds sounds;
    ButtonSounds buttons;
    bool ingredientSoundsEnabled = false;
    AudioStates currentAudioState = AudioStates::Init;
    float menuMusicTargetVolume = 0.0f;
    float gameMusicTargetVolume = 0.0f;
    float lowPassTargetValue = 0.0f;

    // Sound cues.
    void PlayButtonPress();
    void PlayButtonShow(bool enabled);
    void ContinueButton();
    void SwipeClamp();
    void LevelComplete();
    void IngredientPick(IngredientType type, bool isEmpty);
    void IngredientTake();
    void MorphUp(bool fromDummy);
    void Footstep(engine::AudioSource* source);
    void SwimSound(engine::AudioSource* source);
    void Punch(engine::AudioSource* source);

    // Music.
    void MusicStateUpdate(AudioStates state, float duration);
    void AudioStateSwitch(AudioStates state);
    void MusicFadeExecute(float duration);
    void SetMusicFadeValues(float menuMusicVol, float gameMusicVol, float filterTargetVal);
    void LoPassFade(float targetVal);
    bool isMusicFading() const { return musicFade_.IsRunning(); }
    bool isFilterFading() const { return filterFade_.IsRunning(); }

    // Parents the listener below `target` at zero local offset.
    void AttachAudioListenerTo(engine::Transform* target);

protected:
    void Setup() override;

private:
    static constexpr float kButtonStateFade = 0.2f;

    engine::Routine MusicFade(float menuTarget, float gameTarget, float duration);
    engine::Routine FilterFade(float target);
    // Fade progress added this frame for a fade of `duration` seconds.
    float FadeStep(float duration) const;

    engine::RoutineHandle musicFade_;
    engine::RoutineHandle filterFade_;
};

}  // namespace splice
