/*
 * Connects the animation types to the content system: registration makes them known by name, and
 * validation copies the problems of loaded controllers into the content report.
 */
#include "engine/anim/RegisterAnimationTypes.hpp"

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentReport.hpp"
#include "engine/assets/TypeRegistry.hpp"

namespace engine {

void RegisterAnimationTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    // The string is what a content document gives as the asset's "type".
    registry.RegisterAsset<AnimationClip>("AnimationClip");
    registry.RegisterAsset<AnimatorController>("AnimatorController");
    registry.RegisterComponent<Animator>("Animator");
}

void ValidateAnimationContent(const AssetDatabase& database, ContentReport& report) {
    for (const AnimatorController* controller : database.FindAll<AnimatorController>()) {
        for (const std::string& problem : controller->problems()) {
            // Problems carry no file, so "animation" stands in its place.
            report.Add("animation", "", problem);
        }
    }
}

}  // namespace engine
