/*
 * Pins down the order in which World calls component hooks, and how activation, destruction,
 * exceptions and scene unloading affect it. Recorder components append "label.hook" strings to a
 * vector that the fixture publishes through a global pointer, and the tests compare that list
 * after stepping the world. Many tests clear the list first, so that just the hooks of the step in
 * question are compared.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

// Set by the fixture for the length of a test. Null at other times, which makes Record do nothing.
std::vector<std::string>* g_calls = nullptr;

struct Recorder : Component {
    std::string label;
    explicit Recorder(std::string l = "r") : label(std::move(l)) {}
    void Record(const char* hook) {
        if (g_calls) {
            g_calls->push_back(label + "." + hook);
        }
    }
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
};

struct Thrower : Component {
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the test can tell that the hook was entered again on the
        // next frame.
        ++updates;
        throw std::runtime_error("broken authoring");
    }
};

// TearDown clears the pointer before the members are destroyed, so hooks that run while the world
// is torn down are not recorded.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    // The fixed step of 0.02 s is what the step lengths in these tests are chosen against.
    World world{WorldOptions{.seed = 1, .fixedFrameTime = 0.02f}};
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossAFrame) {
    GameObject& object = world.CreateGameObject("a");
    object.AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent on an active object; Start waits for the first
    // step.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    calls.clear();
    // Exactly one fixed step long, hence a single FixedUpdate, which comes after Start and before
    // Update.
    world.Step(0.02f);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepUsesAnAccumulator) {
    GameObject& object = world.CreateGameObject("a");
    object.AddComponent<Recorder>("a");
    // A zero-length step runs Start and Update but adds no time to the accumulator.
    world.Step(0.0f);  // start it
    calls.clear();
    world.Step(0.05f);  // two physics steps, 0.01 left over
    world.Step(0.01f);  // reaches 0.02: one more
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.FixedUpdate"), 3);
}

TEST_F(LifecycleTest, InactiveObjectsAwakeOnFirstActivationAndPropagateDown) {
    GameObject& parent = world.CreateGameObject("parent");
    parent.SetActive(false);
    GameObject& child = world.CreateGameObject("child", &parent.transform());
    child.AddComponent<Recorder>("child");
    // No hook runs while an ancestor is inactive, not even Awake. The child's own flag stays true;
    // its state in the hierarchy is what turns false.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    calls.clear();
    parent.SetActive(false);
    // Awake ran at the first activation and is not part of later changes; switching off brings
    // OnDisable alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"child.OnDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());

    // Reparenting an active object under an inactive one deactivates it.
    GameObject& other = world.CreateGameObject("other");
    other.AddComponent<Recorder>("other");
    calls.clear();
    other.transform().SetParent(&parent.transform());
    EXPECT_EQ(calls, (std::vector<std::string>{"other.OnDisable"}));
}

// Deactivates its own object when it is enabled (a feature switched off by configuration).
struct SelfDeactivator : Component {
    // Runs in the middle of the activation that SetActive(true) started, so the parent is already
    // off again when its children's turn comes.
    void OnEnable() override { gameObject()->SetActive(false); }
};

TEST_F(LifecycleTest, AnObjectThatDeactivatesItselfOnEnableKeepsItsChildrenInactive) {
    GameObject& parent = world.CreateGameObject("parent");
    parent.SetActive(false);
    parent.AddComponent<SelfDeactivator>();
    GameObject& child = world.CreateGameObject("child", &parent.transform());
    child.AddComponent<Recorder>("child");
    // Activation must look at the parent's state again after its own hooks; otherwise the child
    // would wake under an inactive parent.
    parent.SetActive(true);
    EXPECT_FALSE(parent.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(calls.empty()) << "the child never woke";
}

TEST_F(LifecycleTest, DisabledComponentDoesNotTickAndStartsWhenFirstEnabled) {
    GameObject& object = world.CreateGameObject("a");
    auto* recorder = object.AddComponent<Recorder>("a");
    // Awake and OnEnable have already run in AddComponent, but Start has not. It stays pending
    // through the two frames until the component is enabled again.
    recorder->SetEnabled(false);
    world.StepFrames(2);
    calls.clear();
    recorder->SetEnabled(true);
    // A zero-length step, so the expected list has no FixedUpdate.
    world.Step(0.0f);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject& parent = world.CreateGameObject("parent");
    parent.AddComponent<Recorder>("parent");
    GameObject& child = world.CreateGameObject("child", &parent.transform());
    child.AddComponent<Recorder>("child");
    // A Ref turns false once its object is destroyed, so it can be tested where a plain pointer
    // would dangle.
    Ref<GameObject> childRef(&child);
    world.Step(0.0f);
    calls.clear();

    world.Destroy(parent);
    EXPECT_TRUE(childRef) << "still alive until the frame ends";
    world.Step(0.0f);
    EXPECT_FALSE(childRef);
    // Both objects still get their full frame. Then OnDisable goes from parent to child, while
    // OnDestroy goes from child to parent, so a parent still exists when its child is destroyed.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"parent.Update", "child.Update", "parent.LateUpdate",
                                        "child.LateUpdate", "parent.OnDisable", "child.OnDisable",
                                        "child.OnDestroy", "parent.OnDestroy"}));
    EXPECT_EQ(world.activeScene()->rootCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    GameObject& object = world.CreateGameObject("a");
    auto* recorder = object.AddComponent<Recorder>("a");
    world.Destroy(*recorder);
    world.Destroy(*recorder);  // twice is harmless
    world.Step(0.0f);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    // The second Destroy on the same component must not queue another OnDestroy.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.OnDestroy"), 1);
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedWithItsTypeAndTheFrameGoesOn) {
    LogCapture log;
    GameObject& object = world.CreateGameObject("a");
    auto* thrower = object.AddComponent<Thrower>();
    // Added behind the thrower on the same object, to show that one component's exception does not
    // stop the next one's hooks.
    object.AddComponent<Recorder>("after");
    world.StepFrames(2);
    // Two updates in two frames: a throwing component is not disabled.
    EXPECT_EQ(thrower->updates, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Thrower.Update: broken authoring"));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "after.Update"), 2);
}

TEST_F(LifecycleTest, ComponentLookups) {
    GameObject& root = world.CreateGameObject("root");
    GameObject& a = world.CreateGameObject("a", &root.transform());
    GameObject& b = world.CreateGameObject("b", &a.transform());
    auto* deep = b.AddComponent<Recorder>("deep");
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), deep);
    EXPECT_EQ(b.GetComponentInParent<Transform>(), &b.transform());
    // The search upward starts at the component's own object, so it can find itself.
    EXPECT_EQ(deep->GetComponentInParent<Recorder>(), deep);
    a.SetActive(false);
    // By default the lookups skip objects that are inactive in the hierarchy. Here b is inactive
    // through its parent a, and passing true includes it.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), deep);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(true), deep);
    a.SetActive(true);
    EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(world.Find("b"), &b);
}

TEST_F(LifecycleTest, PersistentSceneSurvivesUnloading) {
    Scene& level = world.CreateScene("Level");
    // New objects go into the active scene, so both objects below belong to "Level" at first.
    world.SetActiveScene(level);
    GameObject& kept = world.CreateGameObject("kept");
    world.CreateGameObject("dropped");
    // Moves the object out of "Level" into the persistent scene, so unloading the level destroys
    // just the other one.
    world.DontDestroyOnLoad(kept);
    Ref<GameObject> keptRef(&kept);
    world.UnloadScene(level);
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(kept.scene()->name(), "DontDestroyOnLoad");
    EXPECT_EQ(world.Find("dropped"), nullptr);
}

}  // namespace
