#pragma once

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "game/runner/DummyBehaviour.hpp"

namespace splice {

// Stuns the racer on top of whatever it was doing: it stands with its animation frozen under
// the stun effect (made from `fxStunTemplate` above the head) for `timeStun` seconds, then
// takes itself off the stack and the behaviour beneath resumes.
class StunBehaviour : public DummyBehaviourKind<StunBehaviour>,
                      public IDummyBehaviourStart,
                      public IDummyBehaviourUpdate,
                      public IDummyBehaviourStop {
public:
    // How far above the head socket the effect sits.
    static constexpr float kEffectRise = 0.2f;

    float timeStun = 1.0f;
    engine::Ref<engine::Template> fxStunTemplate;

    int Order() const override { return 2; }
    void Start() override;
    void Update() override;
    void Stop() override;

    engine::GameObject* Effect() const { return effect_.Get(); }

    void CopyAuthored(const StunBehaviour& from) {
        timeStun = from.timeStun;
        fxStunTemplate = from.fxStunTemplate;
    }
    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "timeStun", timeStun);
        engine::Field(v, "fxStunTemplate", fxStunTemplate);
    }

private:
    void DestroyEffect();

    engine::Ref<engine::GameObject> effect_;
};

}  // namespace splice
