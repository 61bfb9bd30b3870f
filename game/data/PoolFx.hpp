#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/events/Event.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace splice {

// Put on a pooled effect template beside its ParticleSystem: the effect gives itself back to
// the SceneObjectPool once its particles have finished. The particle system is switched to
// the "callback" stop action, so it reports its end instead of deactivating or destroying
// its object. An effect that plays on awake plays again each time its copy is handed out.
class PoolFx : public engine::Component {
public:
    PoolFx() { receivesTicks_ = false; }

    // Detaches the object from its parent and gives it back to the pool.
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
