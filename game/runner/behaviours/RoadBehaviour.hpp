#pragma once

#include "game/runner/DummyBehaviour.hpp"

namespace splice {

// Runs along the road at the racer's speed, steering with the lateral input.
class RoadBehaviour : public DummyBehaviourKind<RoadBehaviour>,
                      public IDummyBehaviourStart,
                      public IDummyBehaviourUpdate {
public:
    void Start() override;
    void Update() override;
    void CopyAuthored(const RoadBehaviour& /*from*/) {}
};

}  // namespace splice
