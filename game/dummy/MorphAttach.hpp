#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "game/dummy/ISubMoprh.hpp"
#include "game/dummy/MorphSocketTarget.hpp"

namespace splice {

// Moves bones of the morph onto sockets of the dummy's morphs (a hat onto the head socket).
// Ignores the weight.
class MorphAttach : public engine::Component, public ISubMoprh {
public:
    struct Bind {
        // Only Parent is acted on; binds of the other kinds are skipped by Attach and BindTo.
        enum class SolveType : int { Parent = 0, Update = 1, FixedUpdate = 2, LateUpdate = 3 };

        // The bone's parent before it was attached, saved by Attach.
        engine::Ref<engine::Transform> parent;
        engine::Ref<engine::Transform> bone;
        MorphSocketTarget target = MorphSocketTarget::None;
        SolveType solve = SolveType::Parent;
        // The bone's pose relative to the socket once attached.
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
        // Recorded by BindTo, not applied.
        glm::vec3 localScale{1.0f};

        // Authoring: records the bone's current pose relative to `socket`.
        void BindTo(const engine::Transform& socket);

        void VisitFields(engine::FieldVisitor& v);
    };

    MorphAttach() { receivesTicks_ = false; }

    std::vector<Bind> binds;
    engine::Ref<MorphObject> morphObject;

    void Setup(MorphObject& morph) override;
    void SetWeight(float /*weight*/) override {}
    float GetWeight() const override { return 0.0f; }

    // True when the dummy has a socket for every bind (and when there are no binds).
    bool IsPossibleAttach() const;
    // Reparents each Parent bind's bone under its socket and moves it to its pose there, at
    // once or by 0.3 s tweens.
    void Attach(bool smooth);
    // Puts every bone back under its saved parent (the top of the scene when none).
    void Deatach();
    void Dispose() { Deatach(); }

    void VisitFields(engine::FieldVisitor& v) override;

    static constexpr float kSmoothSeconds = 0.3f;
};

}  // namespace splice
