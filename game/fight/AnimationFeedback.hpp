#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "game/dummy/AnimationEventData.hpp"
#include "game/dummy/MorphSocketTarget.hpp"

namespace splice {

class Dummy;

// Effects played by an animation event: each record takes one instance from the world's object
// pool named `name` (engine::ObjectPools, made from the ObjectPool asset of that name) and
// places it at `offset` in the space of the dummy's socket of kind `socket` (the dummy's root
// when `socket` is None or the dummy has no such socket), turned to the anchor's rotation when
// `rotateFace`. An unknown pool name plays nothing (the pools log it).
class AnimationFeedback : public AnimationEventData {
public:
    struct FXFeedback {
        MorphSocketTarget socket = MorphSocketTarget::None;
        glm::vec3 offset{0.0f};
        std::string name;
        bool rotateFace = false;

        void OnPlay(Dummy* dummy) const;

        void VisitFields(engine::FieldVisitor& v) {
            engine::Field(v, "socket", socket);
            engine::Field(v, "offset", offset);
            engine::Field(v, "name", name);
            engine::Field(v, "rotateFace", rotateFace);
        }
    };

    std::vector<FXFeedback> feedbacks;

    void OnPlay(Dummy* dummy) override;

    void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "feedbacks", feedbacks); }
};

}  // namespace splice
