/*
 * Checks how VibrationInitiator turns requests into light impacts on the device, with the impact
 * count of DeviceServices as the main measure. The fixture builds a world holding one such
 * component with three palettes, and the tests drive it along two paths: a one-off QuickVibrate
 * and a repeating vibration started by UpdateVibrationByType. The first pulse of the repeating one
 * comes with the request and later ones only as the world is stepped, so requests and steps are
 * interleaved. Both paths depend on the component's own flags and on the player's vibration
 * setting.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/DeviceServices.hpp"
#include "game/audio/VibrationInitiator.hpp"
#include "game/data/ScopedPlayerData.hpp"

using namespace splice;

namespace {

using Type = VibrationInitiator::VibrationPalleteType;

VibrationInitiator::VibrationPallete Pallete(Type type, int frameDelay) {
    VibrationInitiator::VibrationPallete pallete;
    pallete.vibrationPalleteType = type;
    pallete.androidFrameDelay = frameDelay;
    return pallete;
}

class VibrationInitiatorTest : public ::testing::Test {
protected:
    VibrationInitiatorTest() {
        // Authored fields are in place before the component awakes and registers.
        holder.SetActive(false);
        vibration = holder.AddComponent<VibrationInitiator>();
        vibration->isActive = true;
        // Two Default entries with different delays let a test tell which one set-up picks. Swim
        // has no entry, so asking for it takes the fallback.
        vibration->vibrationPalletes = {Pallete(Type::Flying, 2), Pallete(Type::Default, 6),
                                        Pallete(Type::Default, 9)};
        holder.SetActive(true);
    }

    // Patterns played while `step` runs.
    template <typename F>
    int Pulses(F&& step) {
        // The count belongs to a shared service and may already be above zero, so only the
        // difference has a meaning.
        const int before = engine::DeviceServices::Get().lightImpactCount();
        step();
        return engine::DeviceServices::Get().lightImpactCount() - before;
    }
    void SetVibrationSetting(bool on) {
        player.data().settings.Modify([&](PlayerData::Settings& s) { s.isVibrationEnable = on; });
    }

    // Declared before the world, so it is built first and destroyed last. The holder is made from
    // the world, so these members must keep their order.
    ScopedPlayerData player;
    engine::World world{engine::WorldOptions{.seed = 1, .fixedFrameTime = 1.0f / 60.0f}};
    engine::GameObject& holder = world.CreateGameObject("Vibration");
    VibrationInitiator* vibration = nullptr;
};

TEST_F(VibrationInitiatorTest, QuickVibratePlaysOnePatternOnlyWhenAllowed) {
    EXPECT_EQ(Pulses([&] { vibration->QuickVibrate(); }), 1);
    SetVibrationSetting(false);
    EXPECT_EQ(Pulses([&] { vibration->QuickVibrate(); }), 0);
    SetVibrationSetting(true);
    vibration->isOnAndroidEnabled = false;
    EXPECT_EQ(Pulses([&] { vibration->QuickVibrate(); }), 0);
    vibration->isOnAndroidEnabled = true;
    vibration->isActive = false;
    EXPECT_EQ(Pulses([&] { vibration->QuickVibrate(); }), 0);
}

TEST_F(VibrationInitiatorTest, SetupChoosesTheFirstDefaultPallete) {
    VibrationInitiator* registered = VibrationInitiator::Instance();
    ASSERT_EQ(registered, vibration);
    ASSERT_TRUE(vibration->currentVibrationPallete.has_value());
    // 6 is the delay of the first Default palette; 9 would mean that the later one had won.
    EXPECT_EQ(vibration->currentVibrationPallete->FrameDelay(), 6);
}

TEST_F(VibrationInitiatorTest, AContinuousVibrationPulsesAtThePalletesIntervalFromItsStart) {
    // The interval is worked out from the frame time when the routine starts, so one normal frame
    // is run first.
    world.StepFrames(1);
    engine::LogCapture log;
    // Flying: every 2 frames; the first pulse comes at once.
    EXPECT_EQ(Pulses([&] { vibration->UpdateVibrationByType(Type::Flying); }), 1);
    EXPECT_TRUE(vibration->_isActive);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "upd"));
    // The pulse at the start was counted above; 12 frames at a delay of 2 give 6 more.
    EXPECT_EQ(Pulses([&] { world.StepFrames(12); }), 6);

    vibration->StopVibration();
    EXPECT_FALSE(vibration->_isActive);
    EXPECT_EQ(Pulses([&] { world.StepFrames(12); }), 0);
}

TEST_F(VibrationInitiatorTest, WithoutAPalleteOfTheTypeDefaultsIntervalIsUsed) {
    world.StepFrames(1);
    vibration->UpdateVibrationByType(Type::Swim);
    ASSERT_TRUE(vibration->currentVibrationPallete.has_value());
    EXPECT_EQ(vibration->currentVibrationPallete->vibrationPalleteType, Type::Default);
    // Every 6 frames.
    EXPECT_EQ(Pulses([&] { world.StepFrames(36); }), 6);
}

TEST_F(VibrationInitiatorTest, AskingEveryFrameStartsTheRoutineOnce) {
    world.StepFrames(1);
    engine::LogCapture log;
    const int pulses = Pulses([&] {
        for (int frame = 0; frame < 36; ++frame) {
            // A request made while the routine runs must not restart it: a restart would pulse at
            // once, giving 36 pulses here instead of 7.
            vibration->UpdateVibrationByType(Type::Default);
            world.StepFrames(1);
        }
    });
    EXPECT_EQ(pulses, 7) << "one at the start, then one every 6 frames";
    int starts = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
        starts += entry.message == "upd" ? 1 : 0;
    }
    EXPECT_EQ(starts, 1);
}

TEST_F(VibrationInitiatorTest, TheIntervalIsMeasuredFromTheFrameTheRoutineStartsIn) {
    world.Step(0.1f);  // a long frame: 0.1 s x 6 frames of delay = 0.6 s between pulses
    EXPECT_EQ(Pulses([&] {
                  vibration->UpdateVibrationByType(Type::Default);
                  world.RunFor(1.9);
              }),
              4);  // at 0, 0.6, 1.2 and 1.8 s
    // A palette chosen while it runs changes nothing until a restart.
    vibration->UpdateVibrationByType(Type::Flying);
    EXPECT_EQ(vibration->currentVibrationPallete->FrameDelay(), 2);
    // The run stands at 1.9 s and the next pulse of the old 0.6 s interval falls at 2.4 s, so
    // exactly one comes before 2.5 s.
    EXPECT_EQ(Pulses([&] { world.RunFor(0.6); }), 1);
}

TEST_F(VibrationInitiatorTest, TheSettingTurnedOffSilencesARunningVibrationWithoutStoppingIt) {
    world.StepFrames(1);
    vibration->UpdateVibrationByType(Type::Flying);
    SetVibrationSetting(false);
    // The setting counts at each pulse, not just at the start: the routine goes on in silence and
    // pulses again once the setting returns.
    EXPECT_EQ(Pulses([&] { world.StepFrames(12); }), 0);
    EXPECT_TRUE(vibration->_isActive);
    SetVibrationSetting(true);
    EXPECT_EQ(Pulses([&] { world.StepFrames(12); }), 6);

    // Not allowed: nothing starts.
    vibration->StopVibration();
    vibration->isOnAndroidEnabled = false;
    EXPECT_EQ(Pulses([&] {
                  vibration->UpdateVibrationByType(Type::Flying);
                  world.StepFrames(12);
              }),
              0);
    EXPECT_FALSE(vibration->_isActive);
}

}  // namespace
