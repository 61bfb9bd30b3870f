#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/IAnimationEventReceiver.hpp"
#include "engine/core/World.hpp"

namespace anim_test {

using namespace engine;

// Writes down every event it receives.
struct EventRecorder : Component, IAnimationEventReceiver {
    std::vector<std::string> calls;
    std::vector<AnimationEvent> received;
    void OnAnimationEvent(const AnimationEvent& e) override {
        calls.push_back(e.functionName);
        received.push_back(e);
    }
};

// A dummy "Dummy" with Hips > Spine > Head and an animator; a world stepped 0.25 s a frame.
struct Rig {
    World world{WorldOptions{1, 0.25f}};
    GameObject& root = world.CreateGameObject("Dummy");
    GameObject& hips = world.CreateGameObject("Hips", &root.transform());
    GameObject& spine = world.CreateGameObject("Spine", &hips.transform());
    GameObject& head = world.CreateGameObject("Head", &spine.transform());
    Animator* animator = root.AddComponent<Animator>();
    std::vector<std::unique_ptr<AnimationClip>> clips;
    std::unique_ptr<AnimatorController> controller = AnimatorController::Create("Test");

    // A clip holding Hips at x = `x` (a constant pose), or moving x from 0 to `x` when `moves`.
    AnimationClip* Clip(const std::string& name, float length, bool loop, float x,
                        bool moves = false) {
        clips.push_back(AnimationClip::Create(name, length, loop));
        AnimationClip* clip = clips.back().get();
        clip->AddPositionKey("Hips", 0.0f, glm::vec3(moves ? 0.0f : x, 0.0f, 0.0f));
        clip->AddPositionKey("Hips", length, glm::vec3(x, 0.0f, 0.0f));
        return clip;
    }
    AnimatorControllerLayer& Base() {
        if (controller->layers.empty()) {
            controller->AddLayer("Base Layer");
        }
        return controller->layers[0];
    }
    void Start() { animator->SetController(controller.get()); }
    float HipsX() const { return hips.transform().localPosition().x; }
    AnimatorStateInfo Current(int layer = 0) const {
        return animator->GetCurrentAnimatorStateInfo(layer);
    }
};

}  // namespace anim_test
