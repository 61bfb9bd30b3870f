#include "game/data/PoolFx.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/pool/ObjectPools.hpp"
#include "game/data/SceneObjectPool.hpp"

namespace splice {

void PoolFx::Awake() {
    particles_ = GetComponent<engine::ParticleSystem>();
    if (!particles_) {
        engine::Log::Warning(
            "PoolFx on '{0}': there is no ParticleSystem on the object, so the effect never "
            "returns to the pool by itself",
            gameObject()->name());
        return;
    }
    if (particles_->stopAction != engine::ParticleStopAction::Callback) {
        particles_->stopAction = engine::ParticleStopAction::Callback;
    }
}

void PoolFx::OnEnable() {
    engine::ParticleSystem* particles = particles_.Get();
    if (!particles) {
        return;
    }
    if (!stoppedSubscription_) {
        stoppedSubscription_ = particles->stopped.Subscribe(
            [this](engine::ParticleSystem&) { OnParticleSystemStopped(); });
    }
    // The particle system plays on awake only once; a copy handed out again plays again.
    if (particles->playOnAwake && !particles->isPlaying()) {
        particles->Play();
    }
}

void PoolFx::OnDisable() {
    if (engine::ParticleSystem* particles = particles_.Get()) {
        particles->stopped.Unsubscribe(stoppedSubscription_);
    }
    stoppedSubscription_ = 0;
}

void PoolFx::OnParticleSystemStopped() {
    engine::GameObject& object = *gameObject();
    // A copy of the world's named pools goes back below its pool; without this it would stay
    // active, and a pool that can grow would make a new copy for every later effect.
    engine::ObjectPools* pools = object.world().GetSystem<engine::ObjectPools>();
    if (pools && pools->Despawn(object)) {
        return;
    }
    transform()->SetParent(nullptr);
    SceneObjectPool::Unspawn(object);
}

}  // namespace splice
