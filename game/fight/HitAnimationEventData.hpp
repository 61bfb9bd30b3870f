#pragma once

#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "game/dummy/AnimationEventData.hpp"
#include "game/fight/AnimationFeedback.hpp"

namespace splice {

// The impact frame of a hit animation: plays its effects on the dummy, then tells the Fighter
// above the dummy (if any) that the hit has landed.
class HitAnimationEventData : public AnimationEventData {
public:
    std::vector<AnimationFeedback::FXFeedback> feedbacks;

    void OnPlay(Dummy* dummy) override;

    void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "feedbacks", feedbacks); }
};

}  // namespace splice
