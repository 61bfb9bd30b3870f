#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"
#include "game/dummy/MorphData.hpp"
#include "game/flow/EnabledEventListener.hpp"
#include "game/flow/LevelCallbacks.hpp"
#include "game/runner/DummyBehaviour.hpp"
#include "game/runner/PathModificators.hpp"
#include "game/runner/PathSegment.hpp"

namespace splice {

class Dummy;
class DummyController;
class Level;

// The start of the course, on the first segment's scene object. When the level begins to load
// it creates the player's racer (wearing the level's player morph list) and one bot per entry
// of `botSpotsOffset` (one or two random custom morphs each), all children of this object and
// holding the start `behaviour`, registers them with the level and starts the countdown. When
// the race runs it lifts the start behaviour from every racer.
//
// Authored: offset (distance along the segment where racers stand), dummyControllerTemplate
// (the racer template: DummyController, PathMovement and CameraController on its root),
// behaviour, botSpotsOffset (normalised lateral spots, 0.5 = lane centre), startRoot and
// customMorphs (not read), path (the start segment; this object's PathSegment when not set).
class PathStart : public EnabledEventListener<>,
                  public IPathModificatorGizmos,
                  public ILevelBeginLoad,
                  public ILevelRun {
public:
    float offset = 0.0f;
    engine::Ref<engine::Template> dummyControllerTemplate;
    engine::Ref<DummyBehaviour> behaviour;
    std::vector<float> botSpotsOffset{0.0f, 0.0f};
    engine::Ref<engine::GameObject> startRoot;
    // The records bots are dressed from: replaced by the morph database's custom records when
    // the bots are created (an authored list is not read).
    std::vector<engine::Ref<MorphData>> customMorphs;
    engine::Ref<PathSegment> path;

    PathStart() { receivesTicks_ = false; }

    PathSegment* Path();
    // The world point at the racers' distance, `xOffset` across the lane (0.5 = centre).
    glm::vec3 GetPosition(float xOffset);
    glm::quat GetRotation();

    // The player's racer, wearing every record of `morphDatas` in order; null (with an error)
    // when it cannot be made.
    DummyController* InitializePlayer(Level& level,
                                      const std::vector<engine::Ref<MorphData>>& morphDatas);
    // One bot per entry of botSpotsOffset; returns those made.
    std::vector<DummyController*> InitializeBots(Level& level);

    // One or two records for a bot: a uniform draw, then with probability 1/2 a second draw
    // kept only when it is another record of another region.
    static std::vector<engine::Ref<MorphData>> DrawBotMorphs(
        const std::vector<engine::Ref<MorphData>>& pool, engine::Random& random);

    void OnLevelBeginLoad(Level& level) override;
    void OnRunLevel(Level& level) override;
    void VisitFields(engine::FieldVisitor& v) override;

private:
    // A racer made from the template at the pose, given `dummy`, with the start behaviour,
    // registered with the level.
    DummyController* CreateRacer(Level& level, Dummy& dummy, const glm::vec3& position,
                                 const glm::quat& rotation, bool isPlayer);
    static void DressDummy(Dummy& dummy, const std::vector<engine::Ref<MorphData>>& morphDatas);
};

}  // namespace splice
