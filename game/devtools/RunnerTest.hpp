#pragma once

#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/dummy/MorphData.hpp"

namespace splice {

class Level;

// A developer's stand-alone run of one level: put a level and this component in a scene, name
// the player's morphs, and at start it begins the level's initialisation with `morphDatas`,
// waits for it, waits a frame, ends the initialisation and waits for it, waits a frame and runs
// the level. Without a level it logs an error and does nothing; a level that goes away midway
// ends the run there.
class RunnerTest : public engine::Component {
public:
    engine::Ref<splice::Level> level;
    std::vector<engine::Ref<MorphData>> morphDatas;

    // Whether the level has been told to run.
    bool Ran() const { return ran_; }

    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override;

private:
    engine::Routine Running();

    bool ran_ = false;
};

}  // namespace splice
