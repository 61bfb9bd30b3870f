/*
 * Keeps the list of dummies in a level and announces the level's stages to whichever listeners the
 * global event sender reaches. The two initialising routines raise their event first and wait
 * afterwards, so listeners have reacted before the awaiting caller goes on. Registration changes
 * the list first and then calls the controller back.
 */
#include "game/flow/Level.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "game/flow/EventSender.hpp"
#include "game/flow/LevelCallbacks.hpp"

namespace splice {

namespace {

// Compares addresses, so two controllers match only when they are the same object.
auto Find(std::vector<engine::Ref<IDummyController>>& controllers, IDummyController& controller) {
    return std::find_if(controllers.begin(), controllers.end(),
                        [&](const auto& ref) { return ref.Get() == &controller; });
}

}  // namespace

IDummyController* Level::PlayerController() const {
    for (const auto& controller : controllers) {
        // A reference whose controller has been destroyed tests false and is skipped.
        if (controller && controller->IsPlayer()) {
            return controller.Get();
        }
    }
    return nullptr;
}

engine::Routine Level::BeginInitialize(std::vector<engine::Ref<MorphData>> morphDatas) {
    // Stored before the event, so listeners can already read PlayerMorphData().
    playerMorphData = std::move(morphDatas);
    EventSender::Global().Execute<ILevelBeginLoad>(
        [this](ILevelBeginLoad& listener) { listener.OnLevelBeginLoad(*this); });
    co_await engine::Wait::Seconds{kBeginLoadSeconds};
}

engine::Routine Level::EndInitialize() {
    EventSender::Global().Execute<ILevelEndLoad>(
        [this](ILevelEndLoad& listener) { listener.OnLevelEndLoad(*this); });
    co_await engine::Wait::NextFrame{};
}

void Level::Run() {
    EventSender::Global().Execute<ILevelRun>(
        [this](ILevelRun& listener) { listener.OnRunLevel(*this); });
}

void Level::Complete() {
    EventSender::Global().Execute<ILevelComplete>(
        [this](ILevelComplete& listener) { listener.OnLevelComplete(*this); });
}

void Level::RegisterContoller(IDummyController& dummyController) {
    if (Find(controllers, dummyController) != controllers.end()) {
        return;
    }
    engine::Ref<IDummyController> ref(&dummyController);
    if (!ref) {
        engine::Log::Error("Level {0}: a dummy controller must be a component to register",
                           gameObject()->name());
        return;
    }
    // Added before OnRegister, so the callback finds the controller in Controllers(); ref is empty
    // after the move, hence the call through the parameter.
    controllers.push_back(std::move(ref));
    dummyController.OnRegister(*this);
}

void Level::UnregisterContoller(IDummyController& dummyController) {
    auto found = Find(controllers, dummyController);
    if (found == controllers.end()) {
        return;
    }
    controllers.erase(found);
    dummyController.OnUnregister(*this);
}

}  // namespace splice
