/*
 * Spawns the pooled effects of an animation event when it plays on a dummy. The event's OnPlay
 * hands the dummy to its records in list order, and each record works alone, so one that returns
 * early does not hold back the rest.
 */
#include "game/fight/AnimationFeedback.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/pool/ObjectPools.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/MorphSocket.hpp"

namespace splice {

void AnimationFeedback::FXFeedback::OnPlay(Dummy* dummy) const {
    if (!dummy) {
        return;
    }
    engine::Transform* anchor = dummy->transform();
    // The root chosen above stays the anchor unless GetSocket finds a match.
    if (socket != MorphSocketTarget::None) {
        if (MorphSocket* found = dummy->GetSocket(socket)) {
            anchor = found->transform();
        }
    }
    engine::World* world = dummy->world();
    if (!world) {
        return;
    }
    const glm::vec3 position = anchor->TransformPoint(offset);
    engine::ObjectPools& pools = engine::ObjectPools::Of(*world);
    if (rotateFace) {
        pools.Spawn(name, position, anchor->rotation());
    } else {
        pools.Spawn(name, position);
    }
}

void AnimationFeedback::OnPlay(Dummy* dummy) {
    for (const FXFeedback& feedback : feedbacks) {
        feedback.OnPlay(dummy);
    }
}

}  // namespace splice
