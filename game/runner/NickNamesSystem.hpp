#pragma once

#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Subscription.hpp"
#include "game/data/TextAsset.hpp"
#include "game/flow/EnabledEventListener.hpp"
#include "game/flow/LevelCallbacks.hpp"
#include "game/runner/IDummyController.hpp"
#include "game/runner/NickNameModifier.hpp"
#include "game/runner/NickNameWidget.hpp"

namespace splice {

class PathMovement;
class PathSegment;

// Floating name labels over the racers of a runner level. At level end-load it makes one label
// per racer in the interface's NickNamesScreen layer: the player's from
// `templateNickNamePlayer` (its own text), each bot's from `templateNickName` with a random
// name of `nicknamesLibrary` (split at every line feed; every piece counts, so a trailing line
// break can give an empty name and names may repeat). While a racer is on a segment, its label
// sits at the offset of the first modifier naming that segment's behaviour, else at
// `defaultOffset`. At level completion the labels go.
//
// The remote switch `nickNames` decides: 0 deactivates the system; any other value runs it
// (the layer itself is only shown at 1, see NickNamesScreen).
class NickNamesSystem : public EnabledEventListener<>, public ILevelEndLoad, public ILevelComplete {
public:
    NickNamesSystem() { receivesTicks_ = false; }

    engine::Ref<TextAsset> nicknamesLibrary;
    engine::Ref<engine::Template> templateNickName;
    engine::Ref<engine::Template> templateNickNamePlayer;
    glm::vec3 defaultOffset{0.0f, 0.6f, 0.0f};
    std::vector<NickNameModifier> nickNameModifiers;
    std::vector<engine::Ref<IDummyController>> controllers;
    std::vector<engine::Ref<NickNameWidget>> widgets;

    void OnLevelEndLoad(Level& level) override;
    void OnLevelComplete(Level& level) override;

    // A uniformly random piece of the library text split at line feeds ("" without a library).
    std::string_view RandomNickName();
    // The label placement for a segment's behaviour.
    glm::vec3 OffsetFor(const DummyBehaviour* behaviour) const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEnterSegment(PathMovement& movement, PathSegment& segment);
    void Release();

    std::vector<engine::Subscription> subscriptions_;
    std::vector<engine::Ref<engine::GameObject>> labels_;
};

}  // namespace splice
