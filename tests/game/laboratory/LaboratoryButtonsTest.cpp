/*
 * Tests the laboratory's play and reset buttons together with their animators, the remote switches
 * and the analytics log. The base fixture installs a local kit before each test and takes it out
 * afterwards; the two derived ones assemble a button object while it is inactive and then activate
 * it. Taps are imitated by invoking an engine button's onClick, after which the tests look at the
 * raised event, the button's state and the animator's parameters. World time moves in steps of 0.1
 * s, which the checks around the play delay allow for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/DeviceServices.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/data/ScopedPlayerData.hpp"
#include "game/laboratory/ButtonPlayLaboratory.hpp"
#include "game/publisher/LocalOrvelKit.hpp"
#include "game/publisher/Orvel.hpp"
#include "tests/game/support/GameTexts.hpp"

using namespace splice;
using State = ButtonPlayLaboratory::State;

namespace {

// Click is in every controller and the bools differ by button. No transition is added that could
// use up the trigger, so tests can read it back with GetBool.
std::unique_ptr<engine::AnimatorController> Controller(std::initializer_list<const char*> bools) {
    auto controller = engine::AnimatorController::Create("ButtonAnimator");
    controller->AddParameter("Click", engine::AnimatorControllerParameterType::Trigger);
    for (const char* name : bools) {
        controller->AddParameter(name, engine::AnimatorControllerParameterType::Bool);
    }
    controller->AddLayer("Base Layer").AddState("Idle");
    return controller;
}

// A local kit installed for the test (its analytics log is read back), the remote switches
// and the device's reachability restored afterwards.
class LaboratoryButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        kit = CreateLocalKit(test::WithGameTexts(), error);
        ASSERT_TRUE(kit) << error;
        kit->changeLanguage(OrvelLanguage::English);
        Orvel::Install(kit.get());
    }
    // Uninstalling comes before the kit member is destroyed, so Orvel isn't left with a pointer to
    // it. The offline setting belongs to a shared service and would otherwise carry over into the
    // next test.
    void TearDown() override {
        Orvel::Install(nullptr);
        engine::DeviceServices::Get().SetOffline(false);
    }
    // Matches any part of a log line, so a bare event name or a whole entry can be given.
    bool Logged(const std::string& event) const {
        for (const std::string& line : kit->analytics().lines()) {
            if (line.find(event) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    engine::GameObject& Object(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject& object =
            world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
        object.AddComponent<engine::RectTransform>();
        return object;
    }

    // Members are destroyed in reverse order, so the world and its objects go before the kit and
    // the player data.
    ScopedPlayerData player;
    std::unique_ptr<LocalOrvelKit> kit;
    engine::World world{engine::WorldOptions{.seed = 1, .fixedFrameTime = 0.1f}};
};

class ButtonPlayLaboratoryTest : public LaboratoryButtonsTest {
protected:
    void SetUp() override {
        LaboratoryButtonsTest::SetUp();
        engine::GameObject& root = Object("PlayButton");
        // Kept inactive while it is put together, so the play component first becomes active with
        // both of its button references set.
        root.SetActive(false);
        flat = Object("Flat", &root).AddComponent<engine::Button>();
        engine::GameObject& solid = Object("Play3D", &root);
        button3D = solid.AddComponent<engine::Button>();
        animator = solid.AddComponent<engine::Animator>();
        animator->SetController(controller.get());
        play = root.AddComponent<ButtonPlayLaboratory>();
        play->playButton = flat;
        play->playButton3D = button3D;
        root.SetActive(true);
        play->OnPlay.Subscribe([this] { ++raised; });
    }
    // What the animator shows: IsEnable, IsUnlock.
    std::pair<bool, bool> Look() const {
        return {animator->GetBool("IsEnable"), animator->GetBool("IsUnlock")};
    }

    std::unique_ptr<engine::AnimatorController> controller = Controller({"IsEnable", "IsUnlock"});
    engine::Button* flat = nullptr;
    engine::Button* button3D = nullptr;
    engine::Animator* animator = nullptr;
    ButtonPlayLaboratory* play = nullptr;
    int raised = 0;
};

TEST_F(ButtonPlayLaboratoryTest, ShowSwapsToThe3DLookAndStatesDriveTheAnimator) {
    // Show only swaps the flat look for the 3D one and leaves the state at Hide; ShowButton is
    // what makes the button available.
    play->Show();
    EXPECT_FALSE(flat->gameObject()->activeSelf());
    EXPECT_TRUE(button3D->gameObject()->activeSelf());
    EXPECT_EQ(play->state, State::Hide);

    play->ShowButton();
    EXPECT_EQ(play->state, State::Show);
    EXPECT_EQ(Look(), std::make_pair(true, true));

    play->Lock();
    // The states are flags that combine. IsEnable follows Show, while IsUnlock is true only when
    // the button is shown and not locked.
    EXPECT_EQ(play->state, State::Show | State::Lock);
    EXPECT_EQ(Look(), std::make_pair(true, false));
    play->Lock();  // twice changes nothing
    EXPECT_EQ(play->state, State::Show | State::Lock);

    play->Unlock();
    EXPECT_EQ(play->state, State::Show);
    EXPECT_EQ(Look(), std::make_pair(true, true));

    // Showing or hiding replaces the whole state, Lock included.
    play->Lock();
    play->HideButton();
    EXPECT_EQ(play->state, State::Hide);
    EXPECT_EQ(Look(), std::make_pair(false, false));
    play->Unlock();  // not locked any more: nothing to undo
    EXPECT_EQ(Look(), std::make_pair(false, false));
}

TEST_F(ButtonPlayLaboratoryTest,
       ATapWhileLockedOrHiddenDoesNothingAndAfterUnlockPlaysHalfASecondLater) {
    button3D->onClick.Invoke();  // hidden
    play->ShowButton();
    play->Lock();
    button3D->onClick.Invoke();  // locked
    // Twice the half-second delay, so a tap wrongly accepted above would have raised OnPlay by
    // now.
    world.RunFor(1.0);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(animator->GetBool("Click"));

    play->Unlock();
    flat->onClick.Invoke();  // either look's click counts
    EXPECT_TRUE(animator->GetBool("Click"));
    // 0.4 s and then 0.6 s in total bracket the half second, with one frame of 0.1 s to spare on
    // either side.
    world.RunFor(0.4);
    EXPECT_EQ(raised, 0);
    world.RunFor(0.2);
    EXPECT_EQ(raised, 1);
    // Playing also hides the button, so it has to be shown again before the next play.
    EXPECT_EQ(play->state, State::Hide);
    EXPECT_EQ(Look(), std::make_pair(false, false));
}

TEST_F(ButtonPlayLaboratoryTest, TheDelayCountsRealTimeEvenWhenTheGameIsPaused) {
    play->ShowButton();
    // Game time stands still from here on, so a delay counted in game time would never run out.
    world.time().SetTimeScale(0.0f);
    button3D->onClick.Invoke();
    world.RunFor(0.6);
    world.time().SetTimeScale(1.0f);
    EXPECT_EQ(raised, 1);
}

TEST_F(ButtonPlayLaboratoryTest, TwoQuickTapsRaiseOnceForAListenerThatUnsubscribesOnTheFirst) {
    play->ShowButton();
    int handled = 0;
    engine::SubscriptionId id = 0;
    // The listener needs its own id, which is known only after Subscribe returns, so id is
    // declared beforehand and captured by reference. It then removes itself while the event is
    // being raised.
    id = play->OnPlay.Subscribe([&] {
        ++handled;
        play->OnPlay.Unsubscribe(id);
    });
    button3D->onClick.Invoke();
    world.RunFor(0.2);
    // Comes 0.2 s after the first tap, while that tap's half second is still running.
    button3D->onClick.Invoke();
    world.RunFor(1.0);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(play->state, State::Hide);
}

TEST_F(ButtonPlayLaboratoryTest, OfflineTapsAreIgnoredOnlyWhileTheConnectionSwitchIsOn) {
    play->ShowButton();
    engine::DeviceServices::Get().SetOffline(true);
    Orvel::gameConfig().widgetInternetConnection = 1;
    button3D->onClick.Invoke();
    world.RunFor(1.0);
    EXPECT_EQ(raised, 0);
    // The ignored tap leaves the button shown, so it can be tapped again.
    EXPECT_EQ(play->state, State::Show);

    // The device is still offline here; only the switch has changed.
    Orvel::gameConfig().widgetInternetConnection = 0;
    button3D->onClick.Invoke();
    world.RunFor(1.0);
    EXPECT_EQ(raised, 1);
}

TEST_F(ButtonPlayLaboratoryTest, ADisabledButtonNoLongerListensToItsLooks) {
    play->ShowButton();
    play->gameObject()->SetActive(false);
    // The tap falls while the object is inactive, and activating it again must not bring it back.
    button3D->onClick.Invoke();
    play->gameObject()->SetActive(true);
    world.RunFor(1.0);
    EXPECT_EQ(raised, 0);
}

class ButtonResetLaboratoryTest : public LaboratoryButtonsTest {
protected:
    void SetUp() override {
        LaboratoryButtonsTest::SetUp();
        engine::GameObject& object = Object("ResetButton");
        object.SetActive(false);
        button = object.AddComponent<engine::Button>();
        animator = object.AddComponent<engine::Animator>();
        animator->SetController(controller.get());
        reset = object.AddComponent<ButtonResetLaboratory>();
        object.SetActive(true);
        reset->OnUndo.Subscribe([this] { ++undone; });
    }
    // The level is read from the player data, so a case sets it before calling Show and Enable.
    void AtLevel(int level) { player.data().level.SetValue(level); }

    std::unique_ptr<engine::AnimatorController> controller = Controller({"Enable"});
    engine::Button* button = nullptr;
    engine::Animator* animator = nullptr;
    ButtonResetLaboratory* reset = nullptr;
    int undone = 0;
};

TEST_F(ButtonResetLaboratoryTest, NeverEnablesInLevelOneOrWithTheSwitchOff) {
    struct Case {
        int level;
        int switchValue;
        bool enables;
    };
    // The button works only from level 2 on and only with the switch at exactly 1: at level 5 both
    // 0 and 2 leave it off.
    for (const Case c :
         {Case{1, 1, false}, Case{2, 1, true}, Case{5, 0, false}, Case{5, 2, false}}) {
        AtLevel(c.level);
        Orvel::gameConfig().resetButtonEnabled = c.switchValue;
        reset->Show();
        reset->Enable();
        reset->IsInteractable = true;
        // undone adds up over the cases, so only the difference made by this tap is checked.
        const int before = undone;
        button->onClick.Invoke();
        EXPECT_EQ(reset->EnableButton(), c.enables) << c.level << "/" << c.switchValue;
        EXPECT_EQ(animator->GetBool("Enable"), c.enables) << c.level << "/" << c.switchValue;
        EXPECT_EQ(undone - before, c.enables ? 1 : 0) << c.level << "/" << c.switchValue;
        // Clears what an enabling case leaves behind; without it the second case's Enable could
        // make the third look enabled.
        reset->Disable();
    }
}

TEST_F(ButtonResetLaboratoryTest, ATapCountsOnlyWhileEnabledAndInteractable) {
    AtLevel(3);
    reset->Show();
    reset->Enable();
    // Blocks the tap on its own while the button stays enabled, and a blocked tap must leave no
    // trace: no undo, no log entry and no click animation.
    reset->IsInteractable = false;  // a flask is being drawn or injected
    button->onClick.Invoke();
    EXPECT_EQ(undone, 0);
    EXPECT_FALSE(Logged("reset_button_cliced"));
    EXPECT_FALSE(animator->GetBool("Click"));

    reset->IsInteractable = true;
    button->onClick.Invoke();
    EXPECT_EQ(undone, 1);
    // The whole entry is compared, including the event name in exactly this spelling.
    EXPECT_TRUE(Logged(R"({"call":"trackEvent","eventName":"reset_button_cliced"})"));
    EXPECT_TRUE(animator->GetBool("Click"));

    reset->Disable();
    // IsInteractable is still true, so it is Disable alone that stops this tap.
    button->onClick.Invoke();
    EXPECT_EQ(undone, 1);
    EXPECT_FALSE(animator->GetBool("Enable"));
}

}  // namespace
