#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/events/Event.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace splice {

// Put on a pooled effect template beside its ParticleSystem: the effect gives itself back to
// its pool once its particles have finished (the world's named ObjectPools when it came from
// one, else the SceneObjectPool). The particle system is switched to
// the "callback" stop action, so it reports its end instead of deactivating or destroying
// its object. An effect that plays on awake plays again each time its copy is handed out.
class PoolFx : public engine::Component {
public:
    PoolFx() { receivesTicks_ = false; }

    // Gives the object back to its pool: below the pool's holder for a named pool's copy,
    // detached from its parent for the SceneObjectPool.
    void OnParticleSystemStopped();

    engine::ParticleSystem* particles() const { return particles_.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::ParticleSystem> particles_;
    engine::SubscriptionId stoppedSubscription_ = 0;
};

}  // namespace splice
