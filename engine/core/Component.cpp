/*
 * Ties a component to the world that runs it, always by way of its game object. Enabling and
 * starting routines check that the object is active in the hierarchy before the world or its
 * routine scheduler is called. Without a game object, transform() must not be called; the other
 * methods cope. The destructor takes back what is still registered, so the world's lists and
 * scheduler must still exist then.
 */
#include "engine/core/Component.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"

namespace engine {

Component::Component() = default;

Component::~Component() {
    if (gameObject_ && !routines_.empty()) {
        gameObject_->world().routines().StopAllOwnedBy(*this);
    }
    if (gameObject_ && callbacksEnabled_) {
        // Destroyed without the world's destroy path (e.g. the world itself going away):
        // just leave the tick lists.
        World& world = gameObject_->world();
        if (tickSlot_ >= 0) {
            // Nulled, not erased: erasing would shift the later entries and make the slots stored
            // in their components wrong.
            world.tickList_[tickSlot_] = nullptr;
            world.tickListHasHoles_ = true;
        }
        if (startSlot_ >= 0) {
            world.startList_[startSlot_] = nullptr;
        }
    }
}

Transform* Component::transform() const {
    return &gameObject_->transform();
}

World* Component::world() const {
    return gameObject_ ? &gameObject_->world() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // On an inactive object only the flag changes.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        return;
    }
    if (enabled) {
        gameObject_->world().EnableCallbacks(*this);
    } else {
        gameObject_->world().DisableCallbacks(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // enabled_ plays no part here, so a disabled component on an active object can still start
    // routines.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("Routine of {0} not started: its game object '{1}' is inactive", TypeName(),
                     gameObject_ ? gameObject_->name() : std::string());
        return {};
    }
    return gameObject_->world().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (gameObject_) {
        gameObject_->world().routines().Stop(handle);
    }
}

void Component::StopAllRoutines() {
    if (gameObject_) {
        gameObject_->world().routines().StopAllOwnedBy(*this);
    }
}

}  // namespace engine
