#pragma once

#include "engine/core/Component.hpp"

namespace splice {

// What PoolFx needs of the particle effect on its object: the effect must report its stop
// (by calling PoolFx::OnParticleSystemStopped) instead of deactivating or destroying itself.
class IPoolFxParticles {
public:
    virtual ~IPoolFxParticles() = default;
    virtual bool StopsWithCallback() const = 0;
    virtual void SetStopWithCallback() = 0;
};

// Put on a pooled effect template: the effect gives itself back to the SceneObjectPool when
// its particles have finished.
class PoolFx : public engine::Component {
public:
    PoolFx() { receivesTicks_ = false; }

    // Detaches the object from its parent and gives it back to the pool.
    void OnParticleSystemStopped();

protected:
    void Awake() override;
};

}  // namespace splice
