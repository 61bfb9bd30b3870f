/*
 * Loads clips, controllers and a template from JSON text and plays the result in a small world.
 * The fixture registers the types once, then Load parses a document, creates its assets and links
 * the names between them, gathering errors in one report. The first test follows that data through
 * instantiation, playback and event delivery. The other two look at errors: wrong fields found
 * while loading, and controller mistakes found by a separate validation pass.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AnimTestRig.hpp"
#include "engine/anim/RegisterAnimationTypes.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/TypeRegistry.hpp"

using namespace engine;
using anim_test::EventRecorder;
using nlohmann::json;

namespace {

// An empty asset type, there so that an event's object reference has something to resolve to.
struct HitData : DataAsset {};

class AnimationContentTest : public ::testing::Test {
protected:
    // Runs once, before the first test loads anything, because the "type" strings in the JSON are
    // looked up among these registrations. The two AnimTest names must match the ones in the
    // documents below.
    static void SetUpTestSuite() {
        RegisterAnimationTypes();
        TypeRegistry::Global().RegisterAsset<HitData>("AnimTestHitData");
        TypeRegistry::Global().RegisterComponent<EventRecorder>("AnimTestEventRecorder");
    }

    // Belongs to the fixture and so outlives the worlds made in the test bodies, whose animators
    // play controllers and clips held here.
    AssetDatabase database;
    ContentReport report;

    // Works in two steps, since assets refer to each other by name: LoadDocument reads the
    // entries, then ResolveAssets links the references. Both add to the same report. Malformed
    // JSON makes json::parse throw before either runs.
    void Load(const char* text) {
        database.LoadDocument(json::parse(text), "content/anim.json", report);
        database.ResolveAssets(report);
    }
};

// IdleClip gives no length, so its last key at 1 s sets it. PunchClip lasts 0.5 s with its event
// half way, at 0.25 s. Both transitions have a duration of 0, so states change without a fade and
// the frame counts in the test stay simple.
const char* kDummy = R"({
  "assets": [
    {"type": "AnimTestHitData", "name": "Hit", "fields": {}},
    {"type": "AnimationClip", "name": "IdleClip", "fields": {
      "loop": true,
      "tracks": [{"path": "Hips", "position": [{"time": 0, "value": [0, 1, 0]},
                                               {"time": 1, "value": [0, 2, 0]}]}]}},
    {"type": "AnimationClip", "name": "PunchClip", "fields": {
      "length": 0.5,
      "tracks": [{"path": "Hips", "rotation": [{"time": 0, "value": [0, 0, 0]},
                                               {"time": 0.5, "value": [0, 90, 0]}]}],
      "events": [{"time": 0.25, "functionName": "OnHitAnimation", "intParameter": 2,
                  "objectReferenceParameter": "Hit"}]}},
    {"type": "AnimatorController", "name": "Fighter", "fields": {
      "parameters": [{"name": "Punch", "type": "Trigger"},
                     {"name": "Speed", "type": "Float", "defaultFloat": 1}],
      "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
        {"name": "Idle", "motion": "IdleClip", "speedParameter": "Speed", "transitions": [
          {"destination": "Punch", "duration": 0,
           "conditions": [{"mode": "If", "parameter": "Punch"}]}]},
        {"name": "Punch", "motion": "PunchClip", "transitions": [
          {"destination": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0}]}]}]}}
  ],
  "templates": [
    {"name": "Dummy", "root": {"name": "Dummy", "components": [
       {"type": "Animator", "fields": {"controller": "Fighter"}},
       {"type": "AnimTestEventRecorder"}],
     "children": [{"name": "Hips"}]}}
  ]
})";

TEST_F(AnimationContentTest, ClipsAndControllersLoadAndPlayFromJson) {
    Load(kDummy);
    ASSERT_TRUE(report.ok()) << report.errors()[0].ToString();
    auto* controller = database.Find<AnimatorController>("Fighter");
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->problems().empty());
    EXPECT_FLOAT_EQ(database.Find<AnimationClip>("IdleClip")->length(), 1.0f);

    World world(WorldOptions{1, 0.25f});
    GameObject* dummy = database.Instantiate(*database.FindTemplate("Dummy"), world);
    ASSERT_NE(dummy, nullptr);
    auto* animator = dummy->GetComponent<Animator>();
    auto* recorder = dummy->GetComponent<EventRecorder>();
    ASSERT_NE(animator, nullptr);
    Transform& hips = *dummy->transform().Find("Hips");

    world.StepFrames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));
    // Two frames of 0.25 s are half of the 1 s clip, so y is half way from 1 to 2.
    EXPECT_FLOAT_EQ(hips.localPosition().y, 1.5f);

    animator->SetTrigger("Punch");
    // The frame that takes the transition enters Punch at time 0, which is why the next frame
    // lands on 0.25 s and not on 0.5 s.
    world.StepFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Punch"));
    world.StepFrames(1);  // 0.25 s into the punch: half way round, and the event
    EXPECT_NEAR(hips.eulerAngles().y, 45.0f, 0.01f);
    ASSERT_EQ(recorder->received.size(), 1u);
    EXPECT_EQ(recorder->received[0].functionName, "OnHitAnimation");
    EXPECT_EQ(recorder->received[0].intParameter, 2);
    // The name "Hit" in the JSON has become a pointer to the very object the database holds.
    EXPECT_EQ(recorder->received[0].objectReferenceParameter.Get(), database.Find<HitData>("Hit"));
    // Brings Punch to 0.5 s, its full length, which is the normalized exit time of 1.
    world.StepFrames(1);  // exit time: back to idle
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimationContentTest, BadFieldsAreReportedWithTheirPaths) {
    // Holds three mistakes: text where a bool belongs, a misspelt key, and a number where a list
    // belongs.
    Load(R"({"assets": [
      {"type": "AnimationClip", "name": "Bad", "fields": {"loop": "yes", "tracks": [{"paht": "x"}]}},
      {"type": "AnimatorController", "name": "Worse", "fields": {"layers": [{"states": 3}]}}
    ]})");
    ASSERT_GE(report.errors().size(), 3u);
    std::string all;
    for (const ContentError& error : report.errors()) {
        // Joined into one string so that the checks do not depend on the order of the errors.
        all += error.ToString() + "\n";
    }
    EXPECT_NE(all.find("/assets/0/fields/loop"), std::string::npos) << all;
    EXPECT_NE(all.find("paht"), std::string::npos) << all;
    EXPECT_NE(all.find("/assets/1/fields/layers/0/states"), std::string::npos) << all;
}

TEST_F(AnimationContentTest, ControllerWithoutStatesIsReportedAndPlaysNothing) {
    Load(R"({"assets": [{"type": "AnimatorController", "name": "Empty", "fields": {
      "layers": [{"name": "Base Layer", "defaultState": "Idle"}]}}]})");
    // A layer without states is well-formed JSON, so loading passes. The mistakes show up in
    // ValidateAnimationContent, which gets a report of its own.
    ASSERT_TRUE(report.ok());
    auto* controller = database.Find<AnimatorController>("Empty");
    World world;
    GameObject& object = world.CreateGameObject("Thing");
    auto* animator = object.AddComponent<Animator>();
    animator->SetController(controller);
    ContentReport validation;
    ValidateAnimationContent(database, validation);
    ASSERT_EQ(validation.errors().size(), 2u);  // unknown default state, no states
    EXPECT_NE(validation.errors()[0].message.find("unknown default state 'Idle'"),
              std::string::npos);
    animator->SetTrigger("Anything");
    world.StepFrames(3);
    // A hash of 0 is how the state info says that no state is playing.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
}

}  // namespace
