/*
 * Draws one gizmo point for each active racer of the current level, in LateUpdate, and gives up
 * for the frame as soon as the open console, the runtime, its level system or a current level is
 * missing.
 */
#include "game/devtools/RacerPoints.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/debug/DebugConsole.hpp"
#include "game/devtools/GizmosScope.hpp"
#include "game/flow/Level.hpp"
#include "game/flow/LevelSystem.hpp"
#include "game/flow/Runtime.hpp"

namespace splice {

void RacerPoints::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "size", size);
    engine::Field(v, "playerSize", playerSize);
}

void RacerPoints::LateUpdate() {
    if (!engine::DebugConsole::Instance().visible()) {
        return;
    }
    // The scene search runs only while the reference is empty; once a runtime is found it is kept
    // for later frames.
    if (!runtime_) {
        runtime_ = world()->FindObjectOfType<Runtime>(true);
    }
    const splice::LevelSystem* levels = runtime_ ? runtime_->LevelSystem() : nullptr;
    const Level* level = levels ? levels->CurrentLevel() : nullptr;
    if (!level) {
        return;
    }
    for (const engine::Ref<IDummyController>& ref : level->Controllers()) {
        IDummyController* controller = ref.Get();
        // The list holds an interface, while position and active state belong to the component
        // behind it, so an entry that is null or no component is skipped.
        auto* component = dynamic_cast<engine::Component*>(controller);
        if (!component || !component->gameObject()->activeInHierarchy()) {
            continue;
        }
        GizmosScope::DrawPoint(component->transform()->position(),
                               controller->IsPlayer() ? playerSize : size);
    }
}

}  // namespace splice
