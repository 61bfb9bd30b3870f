/*
 * Pops up a short message when the player leaves a segment, positive or negative depending on
 * whether the player's upgrades suit the segment's property. OnRunLevel prepares what this needs:
 * the screen layer and position, the subscription to the player's movement and the list of applied
 * morph records. OnExitSegment then picks the scenario, IsPrepared decides the tone and
 * ShowMessage creates and animates the object. One message exists at a time, held in objectMesage
 * and animated by sequence_, and both are dropped together.
 */
#include "game/runner/PathResultMessages.hpp"

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/flow/Level.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/PathMovement.hpp"
#include "game/runner/PathSegment.hpp"

namespace splice {

void PathResultMessages::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "positiveMesages", positiveMesages);
    engine::Field(v, "negativeMesages", negativeMesages);
    engine::Field(v, "emojiScreenSize", emojiScreenSize);
    engine::Field(v, "posZ", posZ);
    engine::Field(v, "heigtPosition", heigtPosition);
    engine::Field(v, "moveScenarios", moveScenarios);
}

// When the switch is off the object is deactivated and the base OnEnable is skipped.
void PathResultMessages::OnEnable() {
    if (Orvel::Kit().gameConfig().pathResultMessages == 0) {
        gameObject()->SetActive(false);
        return;
    }
    EnabledEventListener::OnEnable();
}

// The message is created under the screen layer's parent and not under this object, so it has to
// be removed explicitly.
void PathResultMessages::OnDisable() {
    EnabledEventListener::OnDisable();
    RemoveMessage();
}

void PathResultMessages::OnRunLevel(Level& level) {
    if (level.LevelType() != LevelType::Runner) {
        return;
    }
    layer_ = ScreenLayer::Find();
    canvasCamera = layer_.Camera();
    const int width = engine::Screen::width();
    const float height = static_cast<float>(engine::Screen::height());
    // The height is measured down from the top as a fraction: for a screen 1920 high and
    // heigtPosition 4, y is 1920 - 480 = 1440. Zero is read as 1, which avoids the division by
    // zero and gives y = 0.
    const float divisor = heigtPosition != 0.0f ? heigtPosition : 1.0f;
    screenPosition = glm::vec2(static_cast<float>(width / 2), height - height / divisor);
    controller = dynamic_cast<DummyController*>(level.PlayerController());
    // Reset before the controller check, so a run without a suitable controller does not keep the
    // previous run's subscription or records.
    exitSubscription_.Reset();
    morphDatas.clear();
    if (!controller) {
        return;
    }
    if (PathMovement* movement = controller->Movement()) {
        exitSubscription_ = engine::Subscription::To(
            movement, movement->OnExitSegment,
            [this](PathMovement& m, PathSegment& s) { OnExitSegment(m, s); });
    }
    // The records on the player's body come first; the level's own are used when there is no body.
    // Records without upgrades are left out, so they cannot make a property count as prepared.
    const splice::Dummy* body = controller->Dummy();
    const auto& applied = body ? body->MorphDatas() : level.PlayerMorphData();
    for (const auto& record : applied) {
        if (record && !record->upgradesDatas.empty()) {
            morphDatas.push_back(record);
        }
    }
}

// Stops further messages; one already on screen plays to its end.
void PathResultMessages::OnLevelComplete(Level& level) {
    if (level.LevelType() != LevelType::Runner) {
        return;
    }
    exitSubscription_.Reset();
    controller = nullptr;
}

// The first scenario with the segment's property decides, even if it is inactive, and later
// duplicates are not looked at. A segment without a property shows nothing, even if it matches a
// scenario that has none either.
void PathResultMessages::OnExitSegment(PathMovement& /*movement*/, PathSegment& segment) {
    const PropertyData* usage = segment.usageProperty.Get();
    for (const MoveModifier& scenario : moveScenarios) {
        if (scenario.propertyData.Get() == usage) {
            if (usage && scenario.isActive && controller) {
                OnShowMessage(*controller, *usage);
            }
            return;
        }
    }
}

// Properties are compared by address, so the link must point to the very same data object. One
// match in any record is enough.
bool PathResultMessages::IsPrepared(const PropertyData& property) const {
    for (const auto& record : morphDatas) {
        if (!record) {
            continue;
        }
        for (const PropertyLinkModifier& modifier : record->properties) {
            if (modifier.linkProperty.Get() == &property) {
                return true;
            }
        }
    }
    return false;
}

void PathResultMessages::OnShowMessage(DummyController& /*controller*/,
                                       const PropertyData& property) {
    ShowMessage(IsPrepared(property));
}

// The sequence is killed first because it scales the message's transform, which must not be
// touched once the object is destroyed.
void PathResultMessages::RemoveMessage() {
    sequence_.Kill();
    if (objectMesage) {
        world()->Destroy(*objectMesage);
    }
    objectMesage = nullptr;
}

// The old message goes first, so it disappears even when the list turns out to be empty or the new
// one cannot be created.
void PathResultMessages::ShowMessage(bool positive) {
    RemoveMessage();
    const auto& list = positive ? positiveMesages : negativeMesages;
    if (list.empty()) {
        return;
    }
    // Every entry but the last can come up; a single entry always does.
    const int index = world()->random().Range(0, static_cast<int>(list.size()) - 1);
    const engine::Template* source = list[static_cast<size_t>(index)].Get();
    // The layer found at the start of the run may no longer be valid, so it is looked up again;
    // screenPosition stays as computed for the run.
    if (!layer_.IsValid()) {
        layer_ = ScreenLayer::Find();
        canvasCamera = layer_.Camera();
    }
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    if (!source || !assets || !layer_.IsValid()) {
        return;
    }
    engine::GameObject* message = assets->Instantiate(*source, *world(), layer_.Parent());
    if (!message) {
        return;
    }
    layer_.Adopt(message->transform());
    objectMesage = message;
    engine::Transform& t = message->transform();
    layer_.Place(t, screenPosition, posZ);
    // Starts at zero, so the message does not appear at its authored size before the growth
    // begins.
    t.SetLocalScale(glm::vec3(0.0f));
    const float full = emojiScreenSize;
    // The completion callback holds its own reference to this message, so it destroys the object
    // it animated and not whatever objectMesage refers to by then.
    engine::Ref<engine::GameObject> shown(message);
    sequence_ = engine::Tweens::Sequence();
    sequence_.Append(engine::Tweens::Scale(t, full, kGrowSeconds))
        .Append(engine::Tweens::Scale(t, full - kDip, kDipSeconds))
        .Append(engine::Tweens::Scale(t, full, kBackSeconds))
        .Append(engine::Tweens::Scale(t, 0.0f, kShrinkSeconds))
        .SetTarget(*message)
        .OnComplete([this, shown] {
            if (shown) {
                world()->Destroy(*shown);
            }
            // Cleared only while it still refers to this message, so a newer one stays tracked.
            if (objectMesage == shown.Get()) {
                objectMesage = nullptr;
            }
        });
}

}  // namespace splice
