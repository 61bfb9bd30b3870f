#pragma once

#include <memory>
#include <string>

#include "engine/assets/FieldVisitor.hpp"
#include "game/runner/DummyBehaviour.hpp"

namespace splice {

// The place behaviour of the plain finish: the racer stands where it stopped and plays the
// animation state `nameAnimation` on layer 0.
class FinishBehaviour : public DummyBehaviour, public IDummyBehaviourStart {
public:
    static constexpr int kOrder = 2;

    std::string nameAnimation;

    int Order() const override { return kOrder; }
    void Start() override;
    std::unique_ptr<DummyBehaviour> Clone() const override;
    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "nameAnimation", nameAnimation);
    }
};

}  // namespace splice
