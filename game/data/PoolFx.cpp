#include "game/data/PoolFx.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "game/data/SceneObjectPool.hpp"

namespace splice {

void PoolFx::Awake() {
    auto* effect = GetComponent<IPoolFxParticles>();
    if (effect && !effect->StopsWithCallback()) {
        effect->SetStopWithCallback();
    }
}

void PoolFx::OnParticleSystemStopped() {
    transform()->SetParent(nullptr);
    SceneObjectPool::Unspawn(*gameObject());
}

}  // namespace splice
