#include "game/fight/AnimationFeedback.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "game/data/SceneObjectPool.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/MorphSocket.hpp"

namespace splice {

void AnimationFeedback::FXFeedback::OnPlay(Dummy* dummy) const {
    if (!dummy) {
        return;
    }
    engine::Transform* anchor = dummy->transform();
    if (socket != MorphSocketTarget::None) {
        if (MorphSocket* found = dummy->GetSocket(socket)) {
            anchor = found->transform();
        }
    }
    const glm::vec3 position = anchor->TransformPoint(offset);
    if (rotateFace) {
        SceneObjectPool::SpawnByName(name, position, anchor->rotation());
    } else {
        SceneObjectPool::SpawnByName(name, position);
    }
}

void AnimationFeedback::OnPlay(Dummy* dummy) {
    for (const FXFeedback& feedback : feedbacks) {
        feedback.OnPlay(dummy);
    }
}

}  // namespace splice
