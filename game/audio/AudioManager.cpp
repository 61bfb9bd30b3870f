/*
 * Maps game events to sound sets and outputs, and drives two music tracks and a low-pass filter
 * from one audio state. MusicStateUpdate is the entry for music: AudioStateSwitch stores the
 * target volumes and cutoff, then MusicFadeExecute reads them and starts the fade routines, so
 * that order matters. Volume and cutoff fade in separate routines with their own durations. Some
 * cues depend on the current state or on ingredientSoundsEnabled, which a finished music fade
 * turns on.
 */
#include "game/audio/AudioManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Mathf.hpp"
#include "game/audio/Sound.hpp"

namespace splice {

AudioManager::AudioManager() {
    // The fades advance inside routines, so they do not rely on a per-frame tick.
    receivesTicks_ = false;
}

void AudioManager::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "settings", settings);
    engine::Field(v, "outputs", outputs);
    engine::Field(v, "sounds", sounds);
    engine::Field(v, "buttons", buttons);
}

// Starting from Init means the first request for Menu or Race counts as a change and starts its
// music.
void AudioManager::Setup() {
    ingredientSoundsEnabled = false;
    currentAudioState = AudioStates::Init;
    if (engine::World* owner = world(); owner && gameObject()) {
        // Only a root object is carried over on its own; a child shares the fate of its parent's
        // scene.
        if (transform()->parent()) {
            engine::Log::Warning(
                "AudioManager on '{0}' is not a root object; it goes with its "
                "scene",
                gameObject()->name());
        } else {
            owner->DontDestroyOnLoad(*gameObject());
        }
    }
}

// ---- Sound cues ----

void AudioManager::PlayButtonPress() {
    // Tested before the state update below, which moves the state to Race and would silence the
    // sound.
    if (currentAudioState == AudioStates::Menu) {
        Sound::PlaySound(outputs.buttonsOut.Get(), buttons.playButtonPress.Get());
    }
    MusicStateUpdate(AudioStates::Race, kButtonStateFade);
}

void AudioManager::PlayButtonShow(bool enabled) {
    if (!enabled) {
        return;
    }
    Sound::PlaySound(outputs.buttonsOut.Get(), buttons.playButtonShow.Get());
    // Moves only the cutoff. The stored target and the audio state stay as they are, so the next
    // state change fades to its own cutoff again.
    LoPassFade(settings.lowPassMax);
}

// The click sounds in any state, but the music changes only if the state is not already Menu.
void AudioManager::ContinueButton() {
    Sound::PlaySound(outputs.buttonsOut.Get(), buttons.menuButtons.Get());
    MusicStateUpdate(AudioStates::Menu, kButtonStateFade);
}

void AudioManager::SwipeClamp() {
    if (currentAudioState == AudioStates::Menu && ingredientSoundsEnabled) {
        Sound::PlaySound(outputs.ingredientsOut.Get(), sounds.swipeClamp.Get());
    }
}

void AudioManager::LevelComplete() {
    Sound::PlaySound(outputs.buttonsOut.Get(), sounds.levelComplete.Get());
}

void AudioManager::IngredientPick(IngredientType type, bool isEmpty) {
    SoundSet* sound = nullptr;
    // Emptiness wins over the type: an empty ingredient of type Open still gets the selectUsed
    // sound.
    if (isEmpty) {
        sound = sounds.selectUsed.Get();
    } else if (type == IngredientType::Open) {
        sound = sounds.selectAvailable.Get();
    } else if (type == IngredientType::Reward) {
        sound = sounds.selectRewarded.Get();
    } else {
        sound = sounds.selectUnavailable.Get();
    }
    Sound::PlaySound(outputs.ingredientsOut.Get(), sound);
}

void AudioManager::IngredientTake() {
    Sound::PlaySound(outputs.ingredientsOut.Get(), sounds.ingredientTake.Get());
}

void AudioManager::MorphUp(bool fromDummy) {
    if (currentAudioState != AudioStates::Menu) {
        return;
    }
    Sound::PlaySound(outputs.charactersOut.Get(),
                     fromDummy ? sounds.morphUp.Get() : sounds.morphDown.Get());
}

void AudioManager::Footstep(engine::AudioSource* source) {
    Sound::PlaySound(source, sounds.footsteps.Get());
}

void AudioManager::SwimSound(engine::AudioSource* source) {
    Sound::PlaySound(source, sounds.swim.Get());
}

void AudioManager::Punch(engine::AudioSource* source) {
    Sound::PlaySound(source, sounds.punchWall.Get());
}

// ---- Music ----

void AudioManager::MusicStateUpdate(AudioStates state, float duration) {
    if (state == currentAudioState) {
        return;
    }
    AudioStateSwitch(state);
    MusicFadeExecute(duration);
}

void AudioManager::AudioStateSwitch(AudioStates state) {
    currentAudioState = state;
    // A track that is still sounding (a fade cut short) carries on rather than restarting.
    auto start = [](engine::AudioSource* track) {
        if (track && !track->isPlaying()) {
            track->Play();
        }
    };
    switch (state) {
        case AudioStates::Menu:
            start(outputs.menuMusicOut.Get());
            SetMusicFadeValues(settings.musicVolMax, 0.0f, settings.lowPassMin);
            AttachAudioListenerTo(transform());
            break;
        case AudioStates::Race:
            start(outputs.gameplayMusicOut.Get());
            SetMusicFadeValues(0.0f, settings.musicVolMax, settings.lowPassMax);
            break;
        case AudioStates::LevelEnd:
            // Same volumes as Race, so after a completed Race fade only the cutoff moves, by
            // default from 9600 to 6300. No track is started here; the gameplay track carries on
            // from Race.
            SetMusicFadeValues(0.0f, settings.musicVolMax, settings.lowPassMin);
            AttachAudioListenerTo(transform());
            break;
        default:
            // Off only while the fade runs: MusicFade sets it to true when it completes.
            ingredientSoundsEnabled = false;
            SetMusicFadeValues(settings.musicVolMax, 0.0f, settings.lowPassMin);
            break;
    }
}

void AudioManager::SetMusicFadeValues(float menuMusicVol, float gameMusicVol,
                                      float filterTargetVal) {
    menuMusicTargetVolume = menuMusicVol;
    gameMusicTargetVolume = gameMusicVol;
    lowPassTargetValue = filterTargetVal;
}

void AudioManager::MusicFadeExecute(float duration) {
    // Two fades at once would write the same volumes. The new one starts from the volumes the old
    // one had reached, so cutting it short causes no jump.
    StopRoutine(musicFade_);
    musicFade_ = StartRoutine(MusicFade(menuMusicTargetVolume, gameMusicTargetVolume, duration));
    LoPassFade(lowPassTargetValue);
}

void AudioManager::LoPassFade(float targetVal) {
    StopRoutine(filterFade_);
    filterFade_ = StartRoutine(FilterFade(targetVal));
}

// For a 0.2 s fade, a 0.05 s frame adds 0.25, so four such frames finish it. A duration that is
// zero, negative or NaN, or a missing world, gives 1, which ends the fade in a single step.
float AudioManager::FadeStep(float duration) const {
    if (!(duration > 0.0f)) {
        return 1.0f;
    }
    const engine::World* owner = world();
    return owner ? owner->time().unscaledDeltaTime() / duration : 1.0f;
}

engine::Routine AudioManager::MusicFade(float menuTarget, float gameTarget, float duration) {
    engine::AudioSource* menu = outputs.menuMusicOut.Get();
    engine::AudioSource* game = outputs.gameplayMusicOut.Get();
    // A missing track takes its target as its start, so the comparisons below skip it while the
    // fade still runs its full time.
    const float menuStart = menu ? menu->volume() : menuTarget;
    const float gameStart = game ? game->volume() : gameTarget;
    float t = 0.0f;
    while (t < 1.0f) {
        t += FadeStep(duration);
        const float k = settings.volumeTransitionCurve.Evaluate(t);
        if (menuStart != menuTarget) {
            // Fetched again on each pass, since the source may be destroyed between frames.
            if (engine::AudioSource* track = outputs.menuMusicOut.Get()) {
                track->SetVolume(engine::Mathf::Lerp(menuStart, menuTarget, k));
            }
        }
        if (gameStart != gameTarget) {
            if (engine::AudioSource* track = outputs.gameplayMusicOut.Get()) {
                track->SetVolume(engine::Mathf::Lerp(gameStart, gameTarget, k));
            }
        }
        co_await engine::Wait::NextFrame{};
    }
    // A silent track is stopped, so the next switch to it finds it not playing and calls Play. An
    // interrupted fade never gets here and leaves its track running.
    if (menuTarget == 0.0f) {
        if (engine::AudioSource* track = outputs.menuMusicOut.Get()) {
            track->Stop();
        }
    }
    if (gameTarget == 0.0f) {
        if (engine::AudioSource* track = outputs.gameplayMusicOut.Get()) {
            track->Stop();
        }
    }
    // The loop waits at least one frame, so MusicFadeExecute has already stored the handle that is
    // cleared here.
    musicFade_ = {};
    ingredientSoundsEnabled = true;
}

engine::Routine AudioManager::FilterFade(float target) {
    engine::AudioMixer* mixer = settings.mixer();
    float start = 0.0f;
    // Starts from the mixer's actual cutoff, so an interrupted sweep continues from where it was.
    // Without a mixer or the named parameter there is nothing to fade.
    if (!mixer || !mixer->GetFloat(settings.lowPassFilter, start) || start == target) {
        co_return;
    }
    float t = 0.0f;
    while (t < 1.0f) {
        t += FadeStep(settings.filterTransitionTime);
        mixer->SetFloat(
            settings.lowPassFilter,
            engine::Mathf::Lerp(start, target, settings.volumeTransitionCurve.Evaluate(t)));
        co_await engine::Wait::NextFrame{};
    }
}

// ---- Listener ----

void AudioManager::AttachAudioListenerTo(engine::Transform* target) {
    engine::AudioListener* listener = settings.audioListener.Get();
    if (!listener || !target) {
        return;
    }
    engine::Transform* moved = listener->transform();
    // False keeps the local transform instead of the world one; the next line then zeroes the
    // local position, while rotation and scale are not reset.
    moved->SetParent(target, false);
    moved->SetLocalPosition(glm::vec3(0.0f));
}

}  // namespace splice
