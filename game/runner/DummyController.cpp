/*
 * Runs one racer: Initialize binds it to a body, its input and its path movement, and segment
 * events then change its modifiers and its behaviour stack. Update steers from the held pointer
 * and ticks the active behaviour, the last entry of a stack sorted by ascending order. The raw
 * lists behaviours and modifiers say what applies, while owned_ and ownedModifiers_ hold the
 * objects' lifetimes, so both sides must change together. Behaviours taken off the stack wait in
 * released_ until no hook is on the call stack, since a hook may remove the very object it runs
 * on.
 */
#include "game/runner/DummyController.hpp"

#include <algorithm>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Quaternions.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/dummy/DummyAnimator.hpp"
#include "game/laboratory/InputHandler.hpp"

namespace splice {

namespace {

constexpr float kResetTillSeconds = 0.3f;
constexpr float kFollowSeconds = 0.3f;
// Compared with a squared length, so it stands for a horizontal speed of 0.01.
constexpr float kStillSpeedSquared = 1e-4f;

// Counts the hooks on the call stack for the lifetime of a scope.
class HookScope {
public:
    explicit HookScope(int& depth) : depth_(depth) { ++depth_; }
    ~HookScope() { --depth_; }
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;

private:
    int& depth_;
};

}  // namespace

DummyController::DummyController() = default;
DummyController::~DummyController() = default;

void DummyController::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "pathMovement", pathMovement);
    engine::Field(v, "dummy", dummy);
    // The authored key fills authoredBehaviours, the shared assets; the live stack called
    // behaviours holds per-racer copies and is not visited.
    engine::Field(v, "behaviours", authoredBehaviours);
    engine::Field(v, "controllCurve", controllCurve);
    engine::Field(v, "cameraController", cameraController);
}

// An authored reference wins; otherwise the component is looked up on first use and kept. A failed
// lookup is not remembered, so the next call tries again and callers must handle null.
PathMovement* DummyController::Movement() {
    if (!pathMovement) {
        pathMovement = GetComponent<PathMovement>();
    }
    return pathMovement.Get();
}

splice::Dummy* DummyController::Dummy() {
    if (!dummy) {
        dummy = GetComponentInChildren<splice::Dummy>(true);
    }
    return dummy.Get();
}

splice::CameraController* DummyController::CameraController() {
    if (!cameraController) {
        cameraController = GetComponent<splice::CameraController>();
    }
    return cameraController.Get();
}

// x is the steering set by the last Steer, z the product of the Speed modifiers, which is 1 when
// there are none.
glm::vec3 DummyController::TargetVelocity() {
    return {inputVelocity_.x, 0.0f, GetModifyValue(PropertyType::Speed)};
}

// ---- Initialisation ----

void DummyController::Initialize(Level& /*level*/, PathSegment& pathSegment, splice::Dummy& body,
                                 bool isPlayer) {
    PathMovement* movement = Movement();
    splice::CameraController* camera = CameraController();

    // Looked up before the body is parented further down, so the tag goes to a collider the racer
    // already carries.
    engine::Collider* volume = GetComponentInChildren<engine::Collider>(true);
    isPlayer_ = isPlayer;
    if (isPlayer) {
        if (camera) {
            camera->BeginFollow(kFollowSeconds);
        }
        if (volume) {
            volume->gameObject()->SetTag("Player");
        }
        // The press position is stored at once, so the first Steer after it measures movement from
        // where the finger came down.
        startHold_ = engine::Subscription::To<InputHandler>(
            nullptr, InputHandler::OnStartHold, [this](const engine::PointerEventData& data) {
                isHolding = true;
                lastHoldPosition_ = data.position;
                hasHoldPosition_ = true;
            });
        stopHold_ = engine::Subscription::To<InputHandler>(nullptr, InputHandler::OnStopHold,
                                                           [this](const engine::PointerEventData&) {
                                                               isHolding = false;
                                                               hasHoldPosition_ = false;
                                                           });
    } else {
        if (volume) {
            volume->gameObject()->SetTag("Enemy");
        }
        if (camera) {
            world()->Destroy(*camera);
        }
        cameraController = nullptr;
    }

    // The body has to be known before DoTransition: entering a segment reads body.properties
    // through AddModify, and Condition reads them too.
    dummy = &body;
    body.transform()->SetParent(transform(), false);
    // A body without a voice of its own (the plain dummy) steps through the racer's source.
    if (!body.dummyAudio) {
        body.dummyAudio = GetComponent<engine::AudioSource>();
    }

    if (!movement) {
        engine::Log::Error("DummyController on '{0}' has no PathMovement", gameObject()->name());
        return;
    }
    // Condition and the subscriptions are set up before DoTransition so that entering the start
    // segment already reaches OnEnterSegment.
    movement->Condition = [this](const PathSegment::ProjectData& data) { return Condition(data); };
    centerSegment_ = engine::Subscription::To(movement, movement->OnCenterSegment,
                                              [](PathMovement&, PathSegment&) {});
    enterSegment_ = engine::Subscription::To(
        movement, movement->OnEnterSegment,
        [this](PathMovement&, PathSegment& segment) { OnEnterSegment(segment); });
    endSegments_ = engine::Subscription::To(movement, movement->OnEndSegments,
                                            [](PathMovement&, PathSegment&) {});
    exitSegment_ = engine::Subscription::To(
        movement, movement->OnExitSegment,
        [this](PathMovement&, PathSegment& segment) { OnExitSegment(segment); });

    movement->DoTransition(pathSegment);

    // Every entry becomes a per-racer copy placed by the stack rules: the authored ones first,
    // then what the start segment pushed (copied once more; plain objects are kept as they are).
    std::vector<std::unique_ptr<IDummyBehaviour>> previous = std::move(owned_);
    // The old stack is set aside while previous keeps its objects alive, so the pointers in pushed
    // stay valid during the rebuild. Authored entries go in first; a pushed entry of the same
    // order then replaces the authored one.
    std::vector<IDummyBehaviour*> pushed = std::move(behaviours);
    owned_.clear();
    behaviours.clear();
    for (const auto& authored : authoredBehaviours) {
        if (authored) {
            AddBehaviour(*authored);
        }
    }
    for (IDummyBehaviour* entry : pushed) {
        auto it = std::find_if(previous.begin(), previous.end(),
                               [entry](const auto& owned) { return owned.get() == entry; });
        if (it == previous.end()) {
            continue;
        }
        if (auto* asset = dynamic_cast<DummyBehaviour*>(entry)) {
            AddBehaviour(*asset);
        } else {
            AddBehaviour(std::move(*it));
        }
    }
    // Entries handed back to the stack above have left a null here. The rest go through released_
    // instead of being freed directly, because Initialize may itself be running inside a hook.
    for (auto& old : previous) {
        if (old) {
            released_.push_back(std::move(old));
        }
    }
    if (hookDepth_ == 0) {
        FlushReleased();
    }
}

void DummyController::OnEnterSegment(PathSegment& segment) {
    // Modifiers come first, so the Start hook of the segment's behaviour already sees the
    // segment's speed.
    AddModify(segment.usageProperty.Get());
    if (DummyBehaviour* behaviour = segment.behaviour.Get()) {
        AddBehaviour(*behaviour);
    } else {
        engine::Log::Warning("Path segment '{0}' has no behaviour", segment.gameObject()->name());
    }
}

void DummyController::OnExitSegment(PathSegment& segment) {
    // Only the modifiers are taken back. The segment's behaviour stays on the stack until one of
    // equal order replaces it or it is removed.
    RemoveModify(segment.usageProperty.Get());
}

// Tells the movement whether this body has an ability for the segment: true when one of its
// properties links to the segment's usageProperty and is not of the Fighting type. A segment
// without a property, or a racer without a body, gives false.
bool DummyController::Condition(const PathSegment::ProjectData& data) {
    PropertyData* ability = data.segment ? data.segment->usageProperty.Get() : nullptr;
    splice::Dummy* body = Dummy();
    if (!ability || !body) {
        return false;
    }
    for (const PropertyLinkModifier* modifier : body->properties) {
        if (modifier && modifier->linkProperty.Get() == ability &&
            modifier->propertyType != PropertyType::Fighting) {
            return true;
        }
    }
    return false;
}

void DummyController::OnDestroy() {
    startHold_.Reset();
    stopHold_.Reset();
    centerSegment_.Reset();
    enterSegment_.Reset();
    endSegments_.Reset();
    exitSegment_.Reset();
    // Condition captures this controller, so it is cleared in case the movement outlives it. The
    // stored reference is used directly, which avoids a component lookup during destruction.
    if (PathMovement* movement = pathMovement.Get()) {
        movement->Condition = nullptr;
    }
    if (tillTween_.IsActive()) {
        tillTween_.Kill();
    }
}

// ---- The behaviour stack ----

template <typename F>
void DummyController::InHook(F&& hook) {
    {
        // The inner block ends the scope before the depth is tested. If an Update hook removes its
        // own behaviour, the nested Stop hook goes to depth 2 and back to 1 without freeing
        // anything; the object is freed when Update returns and the depth reaches 0.
        HookScope scope(hookDepth_);
        hook();
    }
    if (hookDepth_ == 0) {
        FlushReleased();
    }
}

// Ends the ownership of an entry that has left the stack. A pointer that is not in owned_ is
// ignored, so a second release does nothing.
void DummyController::Release(IDummyBehaviour* behaviour) {
    auto it = std::find_if(owned_.begin(), owned_.end(),
                           [behaviour](const auto& owned) { return owned.get() == behaviour; });
    if (it == owned_.end()) {
        return;
    }
    released_.push_back(std::move(*it));
    owned_.erase(it);
    if (hookDepth_ == 0) {
        FlushReleased();
    }
}

void DummyController::FlushReleased() {
    // Freeing may run destructors only; nothing re-enters the stack from here.
    released_.clear();
}

void DummyController::Stop(IDummyBehaviour* behaviour) {
    InHook([behaviour] {
        DummyBehaviour::Execute<IDummyBehaviourStop>(behaviour,
                                                     [](IDummyBehaviourStop& b) { b.Stop(); });
    });
}

void DummyController::Start(IDummyBehaviour* behaviour) {
    InHook([behaviour] {
        DummyBehaviour::Execute<IDummyBehaviourStart>(behaviour,
                                                      [](IDummyBehaviourStart& b) { b.Start(); });
    });
}

void DummyController::AddBehaviour(DummyBehaviour& behaviour) {
    AddBehaviour(behaviour.Clone());
}

// Keeps the stack sorted with one entry per order. With orders 0 and 10 present, adding 20 stops
// 10, inserts 20 and starts it; adding 5 slips in between with OnAdd alone, as 10 stays active;
// adding 10 replaces the old 10, with Stop and OnRemove on the old entry before OnAdd and Start on
// the new one.
void DummyController::AddBehaviour(std::unique_ptr<IDummyBehaviour> behaviour) {
    if (!behaviour) {
        return;
    }
    IDummyBehaviour* added = behaviour.get();
    owned_.push_back(std::move(behaviour));
    added->SetContoller(this);
    const int order = added->Order();

    auto same = std::find_if(behaviours.begin(), behaviours.end(),
                             [order](IDummyBehaviour* b) { return b->Order() == order; });
    // Decided once, before a hook can change the stack, and used for both the Stop of the old top
    // and the Start of the new one.
    const bool onTop = std::none_of(behaviours.begin(), behaviours.end(),
                                    [order](IDummyBehaviour* b) { return b->Order() > order; });
    if (same == behaviours.end()) {
        int below = -1;
        for (int i = 0; i < static_cast<int>(behaviours.size()); ++i) {
            if (behaviours[i]->Order() < order) {
                below = i;
            }
        }
        if (below >= 0 && onTop) {
            Stop(behaviours[below]);
        }
        // Insert works out the position afresh, because the Stop hook above may have changed the
        // stack and made the index stale.
        Insert(added);
        InHook([this, added] { added->OnAdd(*this); });
    } else {
        IDummyBehaviour* replaced = *same;
        if (onTop) {
            Stop(replaced);
        }
        InHook([this, replaced] { replaced->OnRemove(*this); });
        // The hooks above may have altered the vector, so the old iterator is not reused. If the
        // replaced entry is already gone, the new one is inserted by order instead.
        auto at = std::find(behaviours.begin(), behaviours.end(), replaced);
        if (at != behaviours.end()) {
            *at = added;
        } else {
            Insert(added);
        }
        // Released only after its slot has been taken over, so the stack holds no pointer to an
        // object that may be freed here.
        Release(replaced);
        InHook([this, added] { added->OnAdd(*this); });
    }
    if (onTop) {
        Start(added);
    }
}

void DummyController::Insert(IDummyBehaviour* behaviour) {
    // After the last entry of a smaller order (at the front when there is none).
    const int order = behaviour->Order();
    auto at = behaviours.begin();
    for (auto it = behaviours.begin(); it != behaviours.end(); ++it) {
        if ((*it)->Order() < order) {
            at = it + 1;
        }
    }
    behaviours.insert(at, behaviour);
}

void DummyController::RemoveBehaviour(IDummyBehaviour& behaviour) {
    IDummyBehaviour* removed = &behaviour;
    auto it = std::find(behaviours.begin(), behaviours.end(), removed);
    if (it == behaviours.end()) {
        return;
    }
    // Read before the erase, which invalidates the iterator.
    const bool wasActive = it + 1 == behaviours.end();
    // Erased before the hooks run, so a hook that removes the same behaviour again finds nothing
    // and returns.
    behaviours.erase(it);
    if (wasActive) {
        Stop(removed);
        InHook([this, removed] { removed->OnRemove(*this); });
        if (!behaviours.empty()) {
            // The entry below takes over, so its Start can run more than once in its lifetime:
            // again each time it returns to the top.
            Start(behaviours.back());
        }
    }
    Release(removed);
}

void DummyController::RemoveBehaviour(const std::type_info& type) {
    // The matches are collected first because RemoveBehaviour edits the stack being walked. typeid
    // compares the exact dynamic type, so classes derived from the given type do not match.
    std::vector<IDummyBehaviour*> matches;
    for (IDummyBehaviour* entry : behaviours) {
        if (typeid(*entry) == type) {
            matches.push_back(entry);
        }
    }
    for (IDummyBehaviour* entry : matches) {
        // An earlier removal's hooks may have taken it off already.
        if (std::find(behaviours.begin(), behaviours.end(), entry) != behaviours.end()) {
            RemoveBehaviour(*entry);
        }
    }
}

// ---- Modifiers ----

float DummyController::GetModifyValue(PropertyType propertyType) const {
    // Factors of one type multiply, starting from 1: Speed values of 1.5 and 0.8 give 1.2, and a
    // type without modifiers gives 1.
    float value = 1.0f;
    for (const IPropertyModifier* modifier : modifiers) {
        if (modifier->PropertyType() == propertyType) {
            value *= modifier->Value();
        }
    }
    return value;
}

void DummyController::AddModify(PropertyData* propertyData) {
    if (!propertyData) {
        return;
    }
    // Both modifiers added here carry the property's instance id, which lets RemoveModify find
    // them again without keeping pointers.
    const int id = propertyData->GetInstanceID();
    auto base = std::make_unique<PropertyModifier>(propertyData->defaultValue.Clone());
    base->id = id;
    modifiers.push_back(base.get());
    ownedModifiers_.push_back(std::move(base));

    const PropertyLinkModifier* match = nullptr;
    if (splice::Dummy* body = Dummy()) {
        // There is no break, so when several of the body's properties match, the last one counts.
        for (const PropertyLinkModifier* modifier : body->properties) {
            if (modifier && modifier->linkProperty.Get() == propertyData &&
                modifier->propertyType != PropertyType::Fighting) {
                match = modifier;
            }
        }
    }
    // The body's link is added on top of the base value and does not replace it. With a base of
    // 0.5 and a link of 2, both of type Speed, the result is 1.
    if (match && match->modifactorType != PropertyModifierType::Default) {
        auto link = std::make_unique<PropertyLinkModifier>(match->Clone());
        link->id = id;
        modifiers.push_back(link.get());
        ownedModifiers_.push_back(std::move(link));
    }
}

void DummyController::RemoveModify(PropertyData* propertyData) {
    if (propertyData) {
        RemovePropertyModify(propertyData->GetInstanceID());
    }
}

void DummyController::AddPropertyModify(IPropertyModifier& modifier) {
    // Not owned here: the caller must keep the modifier alive until it calls RemovePropertyModify.
    modifiers.push_back(&modifier);
}

void DummyController::RemovePropertyModify(IPropertyModifier& modifier) {
    IPropertyModifier* removed = &modifier;
    std::erase(modifiers, removed);
    std::erase_if(ownedModifiers_, [removed](const auto& owned) { return owned.get() == removed; });
}

void DummyController::RemovePropertyModify(int id) {
    // The raw list goes first because the test calls Id() on its entries; freeing the owned
    // objects before that would leave it reading destroyed modifiers.
    std::erase_if(modifiers, [id](const IPropertyModifier* m) { return m->Id() == id; });
    std::erase_if(ownedModifiers_, [id](const auto& owned) { return owned->Id() == id; });
}

// ---- Tilt ----

void DummyController::DummyTill(const glm::vec3& velocity, const glm::vec3& axisY) {
    splice::Dummy* body = Dummy();
    if (!body) {
        return;
    }
    // Height is dropped so that slopes do not pitch the body; it turns toward the horizontal
    // heading alone.
    const glm::vec3 heading(velocity.x, 0.0f, velocity.z);
    // Standing (or all but): no direction to face, so the body keeps the one it has.
    if (glm::dot(heading, heading) < kStillSpeedSquared) {
        return;
    }
    // A running ResetTill tween would go on pulling the body back to straight, so it ends before
    // the new rotation is set.
    if (tillTween_.IsActive()) {
        tillTween_.Kill();
    }
    // Set outright from the rest axis, not added to the current turn: with axisY (0, 0, 1) and
    // heading (1, 0, 1) the body stands 45 degrees to the side, however often this runs.
    body->transform()->SetLocalRotation(engine::Quaternions::FromToRotation(axisY, heading));
}

// Eases the body back to its unrotated local pose; a reset already under way is killed, so the two
// do not compete.
void DummyController::ResetTill() {
    splice::Dummy* body = Dummy();
    if (!body) {
        return;
    }
    if (tillTween_.IsActive()) {
        tillTween_.Kill();
    }
    engine::Transform& bodyTransform = *body->transform();
    tillTween_ = engine::Tweens::LocalRotateQuaternion(bodyTransform, glm::quat(1, 0, 0, 0),
                                                       kResetTillSeconds)
                     .SetTarget(bodyTransform);
}

// ---- Frame tick ----

void DummyController::Steer() {
    const engine::PointerEventData* hold = InputHandler::data;
    // Without a hold the steering drops to zero at once, with no easing out.
    if (!isHolding || !hold) {
        inputVelocity_ = glm::vec2(0.0f);
        return;
    }
    // The finger's movement since the previous tick: a resting finger steers nothing even
    // though the pointer data keeps the delta of its last move.
    if (!hasHoldPosition_) {
        lastHoldPosition_ = hold->position;
        hasHoldPosition_ = true;
    }
    const float moved = hold->position.x - lastHoldPosition_.x;
    lastHoldPosition_ = hold->position;
    // Movement in percent of the screen width, limited to one percent per tick. At a width of 1000
    // pixels, 5 pixels give 0.5, and 10 or more give 1; the curve therefore gets inputs from -1 to
    // 1.
    const float n =
        glm::clamp(moved / static_cast<float>(engine::Screen::width()) * 100.0f, -1.0f, 1.0f);
    inputVelocity_ = glm::vec2(controllCurve.Evaluate(n) * XInputSensitivity, 0.0f);
}

void DummyController::Update() {
    if (splice::Dummy* body = Dummy()) {
        if (DummyAnimator* animator = body->DummyAnimator()) {
            animator->SetSpeed(TargetVelocity().z);
        }
    }
    // Steering comes before the behaviour's tick, so a behaviour that reads TargetVelocity gets
    // this frame's input.
    Steer();
    if (IDummyBehaviour* active = ActiveBehaviour()) {
        // InHook keeps the active behaviour alive until its Update returns, even if that Update
        // replaces or removes it.
        InHook([active] {
            DummyBehaviour::Execute<IDummyBehaviourUpdate>(
                active, [](IDummyBehaviourUpdate& b) { b.Update(); });
        });
    }
}

}  // namespace splice
