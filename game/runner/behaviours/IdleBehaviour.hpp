#pragma once

#include "game/runner/DummyBehaviour.hpp"

namespace splice {

// Holds the racer in place (the start, a road split): stands idle and never moves it.
class IdleBehaviour : public DummyBehaviourKind<IdleBehaviour>, public IDummyBehaviourStart {
public:
    int Order() const override { return 2; }
    void Start() override;
    void CopyAuthored(const IdleBehaviour& /*from*/) {}
};

}  // namespace splice
