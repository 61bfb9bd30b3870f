/*
 * Drives a level from loading to running, then feeds the race screen's progress bar. Execute
 * starts the Launching coroutine, which builds the level, passes it the laboratory's morphs, ends
 * the other phase, counts down and finally runs the level. The initialized flag, set near the end
 * of that coroutine, is what lets Update report progress. Progress needs the start segment and
 * forks gathered by CollectCourse, so that call follows the level's initialization. Stop cancels
 * the coroutine and drops the level along with the cached course data, leaving the object ready
 * for another Execute.
 */
#include "game/flow/LaunchRunnerCommand.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Text.hpp"
#include "game/UI/GameRunnerScreen.hpp"
#include "game/UI/LaboratoryScreen.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/VibrationInitiator.hpp"
#include "game/data/PlayerData.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/flow/CommandInvoker.hpp"
#include "game/flow/Level.hpp"
#include "game/flow/LevelSystem.hpp"
#include "game/flow/Runtime.hpp"
#include "game/laboratory/Laboratory.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/PathSegment.hpp"
#include "game/runner/PathSplit.hpp"
#include "game/runner/PathStart.hpp"

namespace splice {

namespace {

constexpr float kScreenStep = 0.3f;
constexpr float kPopScale = 1.2f;
constexpr float kPopScaleSeconds = 0.25f;
constexpr float kRaceMusicFade = 0.2f;
// A course never has this many segments in a row; the walk stops there if links loop.
constexpr int kMaxCourseSegments = 4096;
// The choice recorded for a fork that is gone.
constexpr auto kForkGone = static_cast<RoadDirection>(-1);
constexpr std::string_view kStartWordKey = "countdown_go";

void Vibrate() {
    if (VibrationInitiator* vibration = VibrationInitiator::Instance()) {
        vibration->QuickVibrate();
    }
}

// Yields null when the screen registry does not exist, so callers test the result before using it.
template <typename T>
T* Element() {
    UIScreens* screens = UIScreens::Instance();
    return screens ? screens->GetElement<T>() : nullptr;
}

// Truncates toward zero, so 3.0 becomes "3" with no decimals.
std::string CountText(float value) {
    return std::to_string(static_cast<int>(value));
}

// The start word in the player's language; the English word when the texts lack it.
std::string StartWord() {
    IOrvelKit& kit = Orvel::Kit();
    return kit.hasLocalizedMessage(kStartWordKey) ? kit.getLocalizedString(kStartWordKey)
                                                  : std::string("GO!");
}

}  // namespace

void LaunchRunnerCommand::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "scaleCurve", scaleCurve);
    engine::Field(v, "startDelay", startDelay);
}

// Stop leaves the object inactive, so it is activated again before the coroutine starts. A launch
// still in progress is cancelled first, which keeps two launches from building levels side by
// side, and clearing initialized keeps Update idle until the new course is known.
void LaunchRunnerCommand::Execute(engine::Object* /*invoker*/) {
    Runtime* runtime = Runtime::Instance();
    laboratory = runtime ? runtime->Laboratory() : nullptr;
    gameObject()->SetActive(true);
    initialized = false;
    StopRoutine(launching_);
    launching_ = StartRoutine(Launching());
}

engine::Routine LaunchRunnerCommand::Launching() {
    LoadingScreen* loading = Element<LoadingScreen>();
    if (loading) {
        loading->Show(false);
    }
    co_await engine::Wait::Seconds{kScreenStep};

    engine::RenderSettings::Of(*world()).fog = true;
    Runtime* runtime = Runtime::Instance();
    splice::LevelSystem* levels = runtime ? runtime->LevelSystem() : nullptr;
    if (levels) {
        co_await levels->InstantiateLevel(PlayerData::Instance().level.Value());
    }
    activeLevel = levels ? levels->CurrentLevel() : nullptr;
    // A missing level does not end the coroutine: the later steps test activeLevel themselves, so
    // the loading screen is still hidden.
    if (!activeLevel) {
        engine::Log::Error("LaunchRunnerCommand: level {0} could not be built; no race",
                           PlayerData::Instance().level.Value());
    }

    // The level is fetched again from activeLevel after each wait, since it may have been
    // destroyed while the coroutine was suspended.
    if (Level* level = activeLevel.Get()) {
        std::vector<engine::Ref<MorphData>> morphs;
        // The morphs are collected while the laboratory phase is still active, because the
        // commands are stopped further down. Without a laboratory or a dummy the level receives an
        // empty list.
        if (laboratory && laboratory->Dummy()) {
            morphs = laboratory->Dummy()->MorphDatas();
        }
        co_await level->BeginInitialize(std::move(morphs));
    }

    if (CommandInvoker* invoker = CommandInvoker::Instance()) {
        invoker->StopActiveCommands({this});
    }
    if (Level* level = activeLevel.Get()) {
        co_await level->EndInitialize();
    }

    // A fight counts in and runs its level itself, on its own screen.
    const bool fight = activeLevel && activeLevel->LevelType() == LevelType::Fight;
    if (!fight) {
        LaunchScreen();
    }
    co_await engine::Wait::Seconds{kScreenStep};
    if (loading) {
        loading->Hide(false);
    }
    co_await engine::Wait::Seconds{kScreenStep};
    if (!fight) {
        co_await CountToStart();
    }
    // No wait separates this from CollectCourse, so the flag and the course data change within the
    // same step of the coroutine.
    initialized = true;
    CollectCourse();
    // The state check avoids requesting the race music again when it is already the current state.
    if (AudioManager* audio = AudioManager::Instance();
        audio && audio->currentAudioState != AudioStates::Race) {
        audio->MusicStateUpdate(AudioStates::Race, kRaceMusicFade);
    }
    if (fight) {
        co_return;
    }
    if (Level* level = activeLevel.Get()) {
        level->Run();
    }
}

void LaunchRunnerCommand::LaunchScreen() {
    gameObject()->SetActive(true);
    runnerScreen = Element<GameRunnerScreen>();
    if (GameRunnerScreen* screen = runnerScreen.Get()) {
        if (engine::Text* counter = screen->CounterTMP()) {
            counter->color = engine::Vec4(1.0f, 1.0f, 1.0f, 0.0f);
            // Tweens left from an earlier countdown are killed before new ones start, otherwise
            // they would go on changing the same label's alpha.
            KillLabelTweens();
            FadeOut(*counter, kScreenStep, 0.0f);
            counter->text = CountText(startDelay);
        }
        screen->UpdateLevelProgress(0.0f);
    }
    Vibrate();
    if (UIScreens* screens = UIScreens::Instance()) {
        screens->GoToScreen(TypeScreen::RUNNER_SCREEN, true);
    }
}

// Starts the fade and the swell together. The fade's callbacks hold a Ref rather than a raw
// pointer, so a label destroyed during the tween is skipped instead of written to.
void LaunchRunnerCommand::Pop(engine::Text& label, float duration) {
    engine::Ref<engine::Text> target(&label);
    labelTweens_.push_back(
        engine::Tweens::Fade([target] { return target ? target->color.w : 0.0f; },
                             [target](float a) {
                                 if (target) {
                                     target->color.w = a;
                                 }
                             },
                             1.0f, duration)
            .SetTarget(label));
    // Resetting to 1 makes each pop swell from normal size; a label popped before would otherwise
    // start from the 1.2 it had reached.
    label.transform()->SetLocalScale(engine::Vec3(1.0f));
    engine::Tween scale = engine::Tweens::Scale(*label.transform(), kPopScale, kPopScaleSeconds);
    // An empty curve is not applied, which leaves the tween on its default easing.
    if (scaleCurve.Length() > 0) {
        scale.SetEase(scaleCurve);
    }
    labelTweens_.push_back(scale);
}

void LaunchRunnerCommand::FadeOut(engine::Text& label, float duration, float delay) {
    engine::Ref<engine::Text> target(&label);
    labelTweens_.push_back(
        engine::Tweens::Fade([target] { return target ? target->color.w : 0.0f; },
                             [target](float a) {
                                 if (target) {
                                     target->color.w = a;
                                 }
                             },
                             0.0f, duration)
            .SetDelay(delay)
            .SetTarget(label));
}

void LaunchRunnerCommand::KillLabelTweens() {
    for (engine::Tween& tween : labelTweens_) {
        tween.Kill();
    }
    labelTweens_.clear();
}

// With startDelay 3, "3" pops at 0 s, "2" at 0.6 s, "1" at 1.2 s and the start word at 1.8 s. A
// number's fade-out begins 0.25 s after its pop and lasts 0.15 s, so it is gone by about 0.4 s,
// before the next step. A null label only loses its visuals; the timing and vibration stay the
// same.
engine::Routine LaunchRunnerCommand::CountToStart() {
    GameRunnerScreen* screen = runnerScreen.Get();
    engine::Text* counter = screen ? screen->CounterTMP() : nullptr;
    engine::Text* go = screen ? screen->GoTMP() : nullptr;

    if (counter) {
        Pop(*counter, 0.1f);
        FadeOut(*counter, 0.15f, 0.25f);
    }
    float current = startDelay;
    co_await engine::Wait::Seconds{kCountStep};

    // The loop ends at 1 because "1" has then had its full step on screen: 3 gives two passes,
    // showing "2" and "1".
    while (current > 1.0f) {
        if (counter) {
            Pop(*counter, 0.15f);
        }
        Vibrate();
        current -= 1.0f;
        if (counter) {
            counter->text = CountText(current);
            FadeOut(*counter, 0.15f, 0.25f);
        }
        co_await engine::Wait::Seconds{kCountStep};
    }

    Vibrate();
    const std::string startWord = StartWord();
    if (counter) {
        counter->text = startWord;
    }
    // Nothing is awaited after this, so the caller goes on to run the level while the start word
    // is still fading.
    if (go) {
        go->text = startWord;
        Pop(*go, 0.15f);
        FadeOut(*go, 0.2f, 0.3f);
    }
}

// The coroutine is stopped first so that it cannot resume and touch a level that is being torn
// down.
void LaunchRunnerCommand::Stop() {
    StopRoutine(launching_);
    KillLabelTweens();
    if (Level* level = activeLevel.Get()) {
        Runtime* runtime = Runtime::Instance();
        splice::LevelSystem* levels = runtime ? runtime->LevelSystem() : nullptr;
        // The level system releases the level only while it still counts it as current; otherwise
        // the level's object is destroyed directly, so a newer current level is left alone.
        if (levels && levels->CurrentLevel() == level) {
            levels->ReleaseCurrentLevel();
        } else {
            world()->Destroy(*level->gameObject());
        }
    }
    activeLevel = nullptr;
    courseStart_ = nullptr;
    splits_.clear();
    courseLength_ = -1.0f;
    if (GameRunnerScreen* screen = runnerScreen.Get()) {
        screen->Hide(false);
    }
    gameObject()->SetActive(false);
    initialized = false;
}

// Setting the length to -1 forces a new walk on the next query, even if the new level's forks
// happen to hold the same choices as the old ones.
void LaunchRunnerCommand::CollectCourse() {
    courseStart_ = nullptr;
    splits_.clear();
    courseLength_ = -1.0f;
    Level* level = activeLevel.Get();
    if (!level) {
        return;
    }
    if (auto* start = level->GetComponentInChildren<PathStart>()) {
        courseStart_ = start->Path();
    }
    for (PathSplit* split : level->gameObject()->GetComponentsInChildren<PathSplit>()) {
        splits_.emplace_back(split);
    }
}

// The cached length is reused while each fork's choice equals the one recorded at the same index.
// A destroyed fork is recorded as kForkGone, so it triggers one new walk and then compares equal
// again.
float LaunchRunnerCommand::CourseLength() {
    bool same = courseLength_ >= 0.0f && lengthChoices_.size() == splits_.size();
    for (size_t i = 0; same && i < splits_.size(); ++i) {
        PathSplit* split = splits_[i].Get();
        same = (split ? split->SelectedRoad() : kForkGone) == lengthChoices_[i];
    }
    if (same) {
        return courseLength_;
    }
    lengthChoices_.clear();
    for (const auto& ref : splits_) {
        lengthChoices_.push_back(ref ? ref->SelectedRoad() : kForkGone);
    }
    courseLength_ = WalkCourseLength();
    return courseLength_;
}

float LaunchRunnerCommand::WalkCourseLength() const {
    float length = 0.0f;
    PathSegment* segment = courseStart_.Get();
    for (int step = 0; segment && step < kMaxCourseSegments; ++step) {
        length += segment->GetModifyLength();
        PathSegment* next = nullptr;
        for (const auto& ref : splits_) {
            PathSplit* split = ref.Get();
            // A fork applies when its entry is the current segment. Exit 1 is taken for Right if
            // it exists, otherwise exit 0, so Right on a fork with a single exit still follows
            // that exit.
            if (split && split->enterPath.Get() == segment && !split->exitPaths.empty()) {
                const size_t branch =
                    split->SelectedRoad() == RoadDirection::Right && split->exitPaths.size() > 1
                        ? 1
                        : 0;
                next = split->exitPaths[branch].Get();
                break;
            }
        }
        // Segments without a usable fork exit continue to their first child; having neither ends
        // the walk.
        if (!next && !segment->childSegments.empty()) {
            next = segment->childSegments.front().Get();
        }
        segment = next;
    }
    return length;
}

float LaunchRunnerCommand::PlayerProgress() {
    Level* level = activeLevel.Get();
    if (!initialized || !level) {
        return 0.0f;
    }
    auto* player = dynamic_cast<DummyController*>(level->PlayerController());
    PathMovement* movement = player ? player->Movement() : nullptr;
    const float length = CourseLength();
    // A course without a start has length 0, so this check also prevents a division by zero.
    if (!movement || length <= 0.0f) {
        return 0.0f;
    }
    // Covering 30 of 120 gives 0.25. The clamp holds the bar at 1 if the player moves beyond the
    // measured length.
    return std::clamp(movement->GetAlongDistance() / length, 0.0f, 1.0f);
}

void LaunchRunnerCommand::Update() {
    if (!initialized) {
        return;
    }
    if (GameRunnerScreen* screen = runnerScreen.Get()) {
        screen->UpdateLevelProgress(PlayerProgress());
    }
}

}  // namespace splice
