/*
 * Drives one injection round at a time as a chain of coroutines, tween callbacks and input events.
 * The fetch coroutine resets the barrel and starts the draw coroutine, which ends by launching the
 * flight; the flight's completion either injects at once or opens aiming, where a release over the
 * dummy injects. Once the barrel is empty the hide coroutine takes the injector away and restores
 * the dummy. The stages share isUsed, canMove and the two static flags, so code that cuts a round
 * short has to stop the routines, kill the tweens and reset these flags together, as ResetState
 * does.
 */
#include "game/laboratory/Injector.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/anim/Animator.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternions.hpp"
#include "engine/math/Vectors.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/UI/TutorialsScreen.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/VibrationInitiator.hpp"
#include "game/data/PlayerData.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/DummyAnimator.hpp"
#include "game/dummy/MorphSystem.hpp"
#include "game/flow/Runtime.hpp"
#include "game/laboratory/Ingredient.hpp"
#include "game/laboratory/IngredientSelector.hpp"
#include "game/laboratory/IngredientsBox.hpp"
#include "game/laboratory/InjectorObject.hpp"
#include "game/laboratory/InputHandler.hpp"
#include "game/laboratory/Laboratory.hpp"
#include "game/laboratory/LiquidSimulation.hpp"
#include "game/laboratory/PlayerSpot.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

namespace {

constexpr engine::Vec3 kUp{0.0f, 1.0f, 0.0f};

// Draw.
constexpr float kAboveFlask = 0.2f;
constexpr float kSpawnWait = 0.6f;
constexpr float kDrawDuration = 0.5f;
constexpr float kBodyDip = 0.15f;
constexpr float kBodyReturn = 0.3f;
constexpr float kRise = 1.0f;
constexpr float kRiseDuration = 0.3f;
// Flight and injection.
constexpr float kFlightDelay = 0.2f;
constexpr float kFlightDuration = 0.5f;
// Equal to kFlightDelay, so the turn towards the aim direction ends just as the flight begins.
constexpr float kTurnDuration = 0.2f;
constexpr float kAimTurnRate = 5.0f;
constexpr float kNeedleReady = -0.05f;
constexpr float kNeedleIn = -0.2f;
constexpr float kNeedleOut = 0.2f;
constexpr float kNeedleMove = 0.3f;
constexpr float kInjectDuration = 0.75f;
// Leaving.
constexpr float kOutWait = 0.5f;
constexpr float kPullBackTime = 0.1f;
constexpr float kPullBackSpeed = 3.0f;
constexpr float kLeaveHeight = 5.0f;
constexpr float kLeaveDuration = 0.75f;
constexpr float kStopEmptyDuration = 2.0f;
// Dent.
constexpr float kDentIn = 0.5f;
constexpr float kDentInDuration = 1.0f;
constexpr float kDentOutDuration = 0.5f;
constexpr float kDentRadius = 0.1f;
constexpr float kDentPressRadius = 0.2f;
// A negative depth, the opposite sign to kDentIn, so the dent reverses while the needle is drawn
// out.
constexpr float kDentPull = -2.0f;
constexpr float kDentPress = 1.0f;

void QuickVibrate() {
    if (VibrationInitiator* vibration = VibrationInitiator::Instance()) {
        vibration->QuickVibrate();
    }
}

TutorialsScreen* Tutorials() {
    UIScreens* screens = UIScreens::Instance();
    return screens ? screens->GetElement<TutorialsScreen>() : nullptr;
}

}  // namespace

Injector::Injector()
    : isFillXProperty_(engine::PropertyToID("_IsFillX")),
      tintProperty_(engine::PropertyToID("_Tint")),
      spawnTrigger_(engine::Animator::StringToHash("spawn")) {}

Injector::~Injector() = default;

// Exposes the authored fields only, each under its exact member name, odd spellings included. The
// round's state is left out because Start and ResetState set it up.
void Injector::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "liquid", liquid);
    engine::Field(v, "body", body);
    engine::Field(v, "pistol", pistol);
    engine::Field(v, "pistolStartPoint", pistolStartPoint);
    engine::Field(v, "pistolEndPoint", pistolEndPoint);
    engine::Field(v, "drippFx", drippFx);
    engine::Field(v, "orgin", orgin);
    engine::Field(v, "defaultInjectorRoot", defaultInjectorRoot);
    engine::Field(v, "safetyInjectorRoot", safetyInjectorRoot);
    engine::Field(v, "injectorMeshFilter", injectorMeshFilter);
    engine::Field(v, "nidleMesh", nidleMesh);
    engine::Field(v, "noNidleMesh", noNidleMesh);
    engine::Field(v, "niddleStartPoint", niddleStartPoint);
    engine::Field(v, "niddleEndPoint", niddleEndPoint);
    engine::Field(v, "startAimHeight", startAimHeight);
}

// The meshes stay owned here while the mesh filter is handed a plain pointer, so they have to live
// as long as the filter shows them. A shape with an empty kind builds nothing, and ApplyModel then
// leaves the filter's mesh as it was.
void Injector::Awake() {
    if (!nidleMesh.kind.empty()) {
        nidleMesh_ = nidleMesh.Build();
    }
    if (!noNidleMesh.kind.empty()) {
        noNidleMesh_ = noNidleMesh.Build();
    }
}

// Read from the config on each call rather than cached. A changed value reaches the model only at
// the next OnEnable, where ApplyModel runs, while IsAutoInject is consulted again on each drag,
// release and landing.
bool Injector::isSafetyInjector() const {
    return Orvel::Kit().gameConfig().safetyInjector == 1;
}
bool Injector::isNoNiddleInjector() const {
    return Orvel::Kit().gameConfig().noNiddleInjector == 1;
}
bool Injector::IsAutoInject() const {
    return Orvel::Kit().gameConfig().autoInject == 1;
}

Ingredient* Injector::CurrentIngredient() const {
    return currentIngredient.Get();
}

void Injector::OnEnable() {
    // The order matters: OnDisable unsubscribes by index. Stop-hold and end-drag both lead to
    // OnRelease, and whichever arrives first over the body clears canMove, so the other one
    // returns early.
    inputSubscriptions_ = {
        InputHandler::OnStopHold.Subscribe(
            [this](const engine::PointerEventData&) { OnRelease(/*fingerUp=*/true); }),
        InputHandler::OnDragEvent.Subscribe(
            [this](const engine::PointerEventData& data) { OnDrag(data); }),
        InputHandler::OnEndDragEvent.Subscribe(
            [this](const engine::PointerEventData&) { OnRelease(/*fingerUp=*/false); }),
    };
    ApplyModel();
}

void Injector::OnDisable() {
    // The list is empty unless OnEnable has filled it, so the size check keeps the three index
    // reads in range.
    if (inputSubscriptions_.size() == 3) {
        InputHandler::OnStopHold.Unsubscribe(inputSubscriptions_[0]);
        InputHandler::OnDragEvent.Unsubscribe(inputSubscriptions_[1]);
        InputHandler::OnEndDragEvent.Unsubscribe(inputSubscriptions_[2]);
    }
    inputSubscriptions_.clear();
}

void Injector::ApplyModel() {
    const bool safety = isSafetyInjector();
    const bool noNeedle = isNoNiddleInjector();
    if (safetyInjectorRoot) {
        safetyInjectorRoot->SetActive(safety);
    }
    if (defaultInjectorRoot) {
        defaultInjectorRoot->SetActive(!safety);
    }
    if (injectorMeshFilter) {
        engine::Mesh* mesh = noNeedle ? noNidleMesh_.get() : nidleMesh_.get();
        if (mesh) {
            injectorMeshFilter->SetMesh(mesh);
        }
    }
    // The drip leaves from the start point when there is no needle and from the end point when
    // there is one. The local position is zeroed after reparenting so that the effect sits exactly
    // on that point.
    engine::Transform* dripPoint = noNeedle ? niddleStartPoint.Get() : niddleEndPoint.Get();
    if (drippFx && dripPoint) {
        engine::Transform& fx = *drippFx->transform();
        fx.SetParent(dripPoint, false);
        fx.SetLocalPosition(engine::Vec3(0.0f));
    }
}

void Injector::Start() {
    laboratory = GetComponentInParent<Laboratory>(true);
    if (!laboratory) {
        if (Runtime* runtime = world()->FindObjectOfType<Runtime>(true)) {
            laboratory = runtime->Laboratory();
        }
    }
    // Remembered before the first fetch, because a fetch reparents the injector to the ingredients
    // box. MoveToPlayerSpot and AbandonIngredient go back to this parent.
    restParent_ = transform()->parent();
    CalculateAimWindow();
    morphSystem = MorphSystem::Instance();
    animator = GetComponentInChildren<engine::Animator>(true);
    injectorPoint = laboratory ? laboratory->InjectorPoint() : nullptr;
    startRotation = transform()->rotation();
    ResetState();
}

// Without a camera or a turntable the window falls back to the whole camera rectangle with the aim
// point in its middle: a rect of (0, 0, 1080, 1920) gives x 0 to 1080, y 0 to 1920 and the point
// (540, 960). With no camera at all, the window and the point collapse to zero.
void Injector::CalculateAimWindow() {
    engine::Camera* camera = engine::Camera::main(*world());
    PlayerSpot* spot = laboratory ? laboratory->PlayerSpot() : nullptr;
    if (!camera || !spot) {
        const engine::Vec4 rect = camera ? camera->pixelRect() : engine::Vec4(0.0f);
        xMinLimit = rect.x;
        xMaxLimit = rect.x + rect.z;
        yMinLimit = rect.y;
        yMaxLimit = rect.y + rect.w;
        screenPosition = {(xMinLimit + xMaxLimit) * 0.5f, (yMinLimit + yMaxLimit) * 0.5f};
        return;
    }
    const engine::Vec3 centre = spot->transform()->position();
    auto screen = [&](const engine::Vec3& point) {
        return engine::Vec2(camera->WorldToScreenPoint(point));
    };
    // The turntable's world limits are projected to screen pixels, since drags arrive as screen
    // deltas and Move clamps in that same space.
    const float left = screen(centre - engine::Vec3(spot->XLimit(), 0.0f, 0.0f)).x;
    const float right = screen(centre + engine::Vec3(spot->XLimit(), 0.0f, 0.0f)).x;
    const float top = screen(centre + kUp * spot->YLimit()).y;
    const float bottom = screen(centre + kUp * spot->YLowLimit()).y;
    // A window authored upside down still gives a usable clamp.
    xMinLimit = std::min(left, right);
    xMaxLimit = std::max(left, right);
    yMinLimit = std::min(bottom, top);
    yMaxLimit = std::max(bottom, top);
    const engine::Vec2 start = screen(centre + kUp * startAimHeight);
    screenPosition = {engine::Mathf::Clamp(start.x, xMinLimit, xMaxLimit),
                      engine::Mathf::Clamp(start.y, yMinLimit, yMaxLimit)};
}

void Injector::ResetState() {
    // A round cut short by the laboratory closing (its routines stop with the object) must not
    // carry over: a leftover leaving round would report its ingredient again in the next one.
    StopRoutine(fetchRoutine_);
    StopRoutine(takeRoutine);
    StopRoutine(hider);
    activeTweener.Kill();
    rotationTweener.Kill();
    hideTweener.Kill();
    fillTweener_.Kill();
    for (auto& object : injectorObjects) {
        if (object) {
            object->EndInject();
        }
    }
    // Resumes the dummy that BeginInject paused, which need not be the one the laboratory holds
    // now. Without this it would stay frozen after an interrupted round.
    if (injectedDummy_) {
        if (DummyAnimator* paused = injectedDummy_->DummyAnimator()) {
            paused->Play();
        }
        injectedDummy_ = nullptr;
    }
    currentIngredient = nullptr;
    isUsed = false;
    canMove = false;
    isInject = false;
    if (body) {
        body->SetActive(false);
    }
    SetDripping(false);
    // These two flags are static and outlive any single injector, so a value left true by an
    // earlier one would go on blocking the carousel until it is cleared here.
    isBlockTouch = false;
    isActive = false;
    injectorObjects.clear();
}

engine::Transform* Injector::BoxTransform() const {
    IngredientsBox* box = laboratory ? laboratory->IngredientsBox() : nullptr;
    return box ? box->transform() : nullptr;
}

Dummy* Injector::LaboratoryDummy() const {
    return laboratory ? laboratory->Dummy() : nullptr;
}

void Injector::SetDripping(bool on) {
    if (drippFx) {
        drippFx->emissionEnabled = on;
    }
}

// ---------------------------------------------------------------- fetch and draw

void Injector::TakeIngredientLiquid(Ingredient& ingredient) {
    OnPick.Invoke(ingredient);
    StopRoutine(fetchRoutine_);
    // The flask is passed as a Ref because the coroutine runs over many frames and the flask may
    // be destroyed meanwhile; TakingLiquid tests it again after its wait.
    fetchRoutine_ = StartRoutine(TakingIngredientLiquid(engine::Ref<Ingredient>(&ingredient)));
}

engine::Routine Injector::TakingIngredientLiquid(engine::Ref<Ingredient> ingredient) {
    // isUsed stays true from the injection until the hide routine has finished, so a new fetch
    // waits for the old round to leave. The routine is started here only if nothing else has
    // started it, because two of them would move the same transform.
    if (isUsed) {
        if (!hider.IsRunning()) {
            hider = StartRoutine(HideUsedInjector());
        }
        co_await engine::Wait::Until{[this] { return !hider.IsRunning(); }};
    } else {
        if (liquid) {
            liquid->UpdateLiquid(0.0f);
        }
        co_await engine::Wait::NextFrame{};
    }
    // Only now, after the wait, are the previous draw and its tweens stopped, so that nothing left
    // over moves the injector once it is placed on the box.
    StopRoutine(takeRoutine);
    activeTweener.Kill();
    rotationTweener.Kill();
    if (engine::Transform* box = BoxTransform()) {
        transform()->SetParent(box, true);
    }
    transform()->SetRotation(startRotation);
    currentIngredient = nullptr;
    isUsed = false;
    isActive = true;
    currentFill = 0.0f;
    SetFill(0.0f, /*dipBody=*/false);
    if (body) {
        // The dip during the draw is measured from this position, and TakeLiquid's completion
        // moves the body back to it. It has to be stored before TakingLiquid starts filling.
        injectorStartPosition = body->transform().localPosition();
    }
    takeRoutine = StartRoutine(TakingLiquid(std::move(ingredient)));
}

engine::Routine Injector::TakingLiquid(engine::Ref<Ingredient> ingredient) {
    isBlockTouch = true;
    if (ingredient && liquid) {
        if (engine::Material* material = ingredient->LiquidMaterial()) {
            // The material is applied at level 0, so the barrel already has this ingredient's
            // liquid when the draw starts raising it.
            liquid->SetMaterial(*material, 0.0f);
        }
    }
    if (animator) {
        animator->SetTrigger(spawnTrigger_);
    }
    if (body) {
        body->SetActive(true);
    }
    if (ingredient) {
        transform()->SetPosition(ingredient->transform()->position() + kUp * kAboveFlask);
    }
    co_await engine::Wait::Seconds{kSpawnWait};

    if (!ingredient) {
        // The flask went away before the draw: nothing to carry.
        AbandonIngredient();
        co_return;
    }
    QuickVibrate();
    // Set only after the spawn wait. If the round is abandoned earlier there is no current
    // ingredient, so AbandonIngredient skips the flask and the emptying of the barrel.
    currentIngredient = ingredient;
    ingredient->GiveLiquid();
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->IngredientTake();
    }
    co_await TakeLiquid().WaitForCompletion();

    // The dummy's InjectorObject parts are collected just below, so this holds the round until the
    // morph has finished with them.
    while (morphSystem && morphSystem->IsInMorphProcess()) {
        co_await engine::Wait::NextFrame{};
    }

    activeTweener =
        engine::Tweens::Move(*transform(), transform()->position() + kUp * kRise, kRiseDuration);
    co_await activeTweener.WaitForCompletion();

    if (IngredientSelector* selector = laboratory ? laboratory->IngredientSelector() : nullptr) {
        selector->MoveBoxToInjectingPoint();
    }
    if (Dummy* dummy = LaboratoryDummy()) {
        BeginInject(*dummy);
    }
    co_await engine::Wait::NextFrame{};
    MoveToPlayerSpot();
}

// The single place that turns a level from 0 to 1 into visuals: the plunger's place between its
// end points, the liquid, and optionally the body's dip. At level 0.5 the plunger is halfway and a
// dipped body sits 0.075 below its start. Passing dipBody as false leaves the body where it is, as
// when emptying.
void Injector::SetFill(float level, bool dipBody) {
    if (dipBody && body) {
        body->transform().SetLocalPosition(injectorStartPosition - kUp * (kBodyDip * level));
    }
    if (pistol && pistolStartPoint && pistolEndPoint) {
        pistol->SetPosition(engine::Vectors::LerpUnclamped(pistolStartPoint->position(),
                                                           pistolEndPoint->position(), level));
    }
    if (liquid) {
        liquid->UpdateLiquid(level);
    }
}

engine::Tween Injector::FillTo(float target, float duration, bool dipBody) {
    // One tween at a time owns the level. The new one starts from currentFill, so a draw stopped
    // at 0.4 and then emptied runs down from 0.4 instead of jumping.
    fillTweener_.Kill();
    fillTweener_ = engine::Tweens::Float(currentFill, target, duration, [this, dipBody](float v) {
                       currentFill = v;
                       SetFill(v, dipBody);
                   }).SetTarget(*this);
    return fillTweener_;
}

engine::Tween Injector::TakeLiquid() {
    return FillTo(1.0f, kDrawDuration, /*dipBody=*/true).OnComplete([this] {
        if (body) {
            engine::Tweens::LocalMove(body->transform(), injectorStartPosition, kBodyReturn);
        }
    });
}

engine::Tween Injector::GiveLiquid(float duration) {
    return FillTo(0.0f, duration, /*dipBody=*/false);
}

// ---------------------------------------------------------------- flight and aim

engine::Quat Injector::NeedleAttitude(const engine::Vec3& direction) {
    engine::Vec3 forward = engine::Vectors::NormalizeOrZero(direction);
    if (forward == engine::Vec3(0.0f)) {
        forward = engine::Vec3(0.0f, 0.0f, 1.0f);
    }
    // A look rotation needs an up vector that is not parallel to its forward. When the direction
    // is almost vertical, world up would be, so the z axis takes its place. A zero direction has
    // already been replaced by the z axis above.
    const engine::Vec3 up = std::abs(forward.y) > 0.999f ? engine::Vec3(0.0f, 0.0f, 1.0f) : kUp;
    return engine::Quaternions::LookRotation(forward, up) *
           engine::Quaternions::Euler(0.0f, 45.0f, -90.0f);
}

// More than a getter: it also updates isOverBody, injectorPosition and, when there is a camera,
// injectorDirection. OnRelease, the attitude and the dent read these, so call it after each change
// of screenPosition.
engine::Vec3 Injector::GetPositionAtSpot() {
    engine::Camera* camera = engine::Camera::main(*world());
    if (!camera) {
        isOverBody = false;
        injectorPosition = transform()->position();
        return injectorPosition;
    }
    const engine::Ray ray = camera->ScreenPointToRay(screenPosition);
    engine::PhysicsWorld* physics = world()->GetSystem<engine::PhysicsWorld>();
    const auto hit =
        physics ? physics->Raycast(ray.origin, ray.direction, engine::Mathf::Infinity,
                                   engine::kAllLayers, engine::QueryTriggerInteraction::Ignore)
                : std::nullopt;
    // Only the dummy counts as the body: a prop's surface in the line of sight does not.
    Dummy* dummy = injectedDummy_ ? injectedDummy_.Get() : LaboratoryDummy();
    const bool onBody =
        hit && (!dummy || (hit->transform() && hit->transform()->IsChildOf(*dummy->transform())));
    if (onBody) {
        // The normal points out of the skin, so its negative aims into the body.
        injectorDirection = -hit->normal;
        isOverBody = true;
        injectorPosition = hit->point;
        return injectorPosition;
    }
    isOverBody = false;
    injectorDirection = ray.direction;
    PlayerSpot* spot = laboratory ? laboratory->PlayerSpot() : nullptr;
    const engine::Vec3 centre = spot ? spot->transform()->position() : engine::Vec3(0.0f);
    // Off the body, the aim point lies on an upright plane through the turntable's centre that
    // faces the camera. With the camera at (0, 2, -10) looking along (0, 0, 1) and the centre at
    // the origin, the normal is (0, 0, -1), facing is -1 and the dot product is -10, so the
    // distance is 10 and the point is (0, 2, 0). A distance of zero or less means there is no
    // usable crossing ahead.
    engine::Vec3 normal = -camera->transform()->forward();
    normal.y = 0.0f;
    normal = engine::Vectors::NormalizeOrZero(normal);
    const float facing = glm::dot(ray.direction, normal);
    const float distance =
        std::abs(facing) > 1e-5f ? glm::dot(centre - ray.origin, normal) / facing : -1.0f;
    // A camera looking along the plane: stand as far out as the turntable is.
    injectorPosition =
        ray.GetPoint(distance > 0.0f ? distance : engine::Vectors::Distance(ray.origin, centre));
    return injectorPosition;
}

void Injector::MoveToPlayerSpot() {
    // Leave the box: it moves on by itself while the injector is at the body.
    transform()->SetParent(restParent_.Get(), true);
    // Recomputed for each flight, since the camera or turntable may have moved. It also puts the
    // aim point back at its starting height, which the next line turns into the flight target.
    CalculateAimWindow();
    const engine::Vec3 target = GetPositionAtSpot();
    activeTweener.Kill();
    rotationTweener.Kill();
    activeTweener = engine::Tweens::Move(*transform(), target, kFlightDuration)
                        .SetDelay(kFlightDelay)
                        .OnComplete([this] {
                            // Aiming opens only on landing; until then OnDrag and OnRelease ignore
                            // the finger. With auto-inject it is closed again below and the
                            // injection follows at once, without testing isOverBody.
                            canMove = true;
                            if (!IsAutoInject()) {
                                ActivateInjectorTutorial();
                            }
                            MoveNeedle(kNeedleReady);
                            if (drippFx) {
                                engine::Material* tint = currentIngredient
                                                             ? currentIngredient->LiquidMaterial()
                                                             : nullptr;
                                if (tint) {
                                    drippFx->startColor = tint->GetColor(tintProperty_);
                                }
                                SetDripping(true);
                            }
                            if (IsAutoInject()) {
                                isUsed = true;
                                canMove = false;
                                HitBody();
                            }
                        });
    rotationTweener = engine::Tweens::RotateQuaternion(
                          *transform(), NeedleAttitude(injectorDirection), kTurnDuration)
                          .SetEase(engine::Ease::InQuart);
}

void Injector::Move(engine::Vec2 delta) {
    screenPosition += delta;
    screenPosition.x = engine::Mathf::Clamp(screenPosition.x, xMinLimit, xMaxLimit);
    screenPosition.y = engine::Mathf::Clamp(screenPosition.y, yMinLimit, yMaxLimit);
    transform()->SetPosition(GetPositionAtSpot());
    // The turn covers a share of the remaining angle on each drag event: a 0.02 s frame gives 0.1
    // of it. The clamp stops frames longer than 0.2 s from overshooting the target.
    const float t = engine::Mathf::Clamp01(world()->time().deltaTime() * kAimTurnRate);
    transform()->SetRotation(
        engine::Quaternions::Lerp(transform()->rotation(), NeedleAttitude(injectorDirection), t));
}

void Injector::OnDrag(const engine::PointerEventData& data) {
    if (IsAutoInject() || !isActive || !canMove) {
        return;
    }
    DeactivateInjectorTutorial();
    Move(data.delta);
}

void Injector::OnRelease(bool fingerUp) {
    // A release away from the body changes nothing, so canMove stays true and the player can drag
    // again.
    if (IsAutoInject() || !isActive || !canMove || !isOverBody) {
        return;
    }
    isUsed = true;
    canMove = false;
    if (fingerUp) {
        DeactivateInjectorTutorial();
        SetDripping(false);
    }
    HitBody();
}

// ---------------------------------------------------------------- injection and leaving

engine::Tween Injector::MoveNeedle(float height) {
    if (!orgin) {
        return {};
    }
    // Needle moves replace one another; without the kill, an earlier move could still pull the
    // pivot towards its old height.
    engine::Tweens::Kill(*orgin);
    return engine::Tweens::LocalMoveY(*orgin, height, kNeedleMove);
}

void Injector::HitBody() {
    QuickVibrate();
    if (currentIngredient) {
        OnBodyStartHitt.Invoke(*currentIngredient);
    }
    // Runs once the needle is in, or immediately when there is no needle pivot to animate. The
    // completion of the emptying ends the injection: it frees the carousel, sends the box back and
    // starts the withdrawal.
    auto empty = [this] {
        if (liquid && liquid->Material()) {
            liquid->Material()->SetFloat(isFillXProperty_, 1.0f);
        }
        GiveLiquid(kInjectDuration).OnComplete([this] {
            isActive = false;
            QuickVibrate();
            if (liquid && liquid->Material()) {
                liquid->Material()->SetFloat(isFillXProperty_, 0.0f);
            }
            isBlockTouch = false;
            if (IngredientSelector* selector =
                    laboratory ? laboratory->IngredientSelector() : nullptr) {
                selector->MoveBoxToChoosePoint();
            }
            if (!hider.IsRunning()) {
                hider = StartRoutine(HideUsedInjector());
            }
        });
    };
    activeTweener.Kill();
    if (orgin) {
        activeTweener = MoveNeedle(kNeedleIn).OnComplete(empty);
    } else {
        empty();
    }
}

engine::Routine Injector::HideUsedInjector() {
    SetDripping(false);
    MoveNeedle(kNeedleOut);
    co_await engine::Wait::Seconds{kOutWait};

    // Pulls back along the injector's own up axis by time, not by frame count. The last frame is
    // taken whole, so the distance varies slightly: frames of 0.03 s give four steps of 0.09, or
    // 0.36, against a nominal 0.3.
    for (float elapsed = 0.0f; elapsed < kPullBackTime;) {
        const float dt = world()->time().deltaTime();
        transform()->SetPosition(transform()->position() +
                                 transform()->up() * (kPullBackSpeed * dt));
        elapsed += dt;
        co_await engine::Wait::NextFrame{};
    }

    hideTweener = engine::Tweens::Move(*transform(), transform()->position() + kUp * kLeaveHeight,
                                       kLeaveDuration);
    // Listeners are told while the injector is still flying off, but the ingredient's data is
    // reset only after the flight, so it is still intact when they run.
    if (currentIngredient) {
        OnBodyHitted.Invoke(*currentIngredient);
    }
    if (Dummy* dummy = injectedDummy_ ? injectedDummy_.Get() : LaboratoryDummy()) {
        EndInject(*dummy);
    }
    co_await hideTweener.WaitForCompletion();

    if (currentIngredient) {
        currentIngredient->ResetIngredientData();
    }
    isUsed = false;
}

void Injector::StopTakeLiquid() {
    StopRoutine(fetchRoutine_);
    StopRoutine(takeRoutine);
    AbandonIngredient();
}

void Injector::AbandonIngredient() {
    activeTweener.Kill();
    rotationTweener.Kill();
    // The hide routine restores the dummy and clears isUsed itself, so ending the round here as
    // well would do that work twice.
    if (hider.IsRunning()) {
        // Already injected and leaving: the hide routine finishes the round.
        return;
    }
    fillTweener_.Kill();
    // Applies only between the draw and the injection. The barrel then empties over two seconds
    // while the injector is already leaving.
    if (currentIngredient && !isUsed) {
        currentIngredient->TakeLiquid();
        currentIngredient = nullptr;
        GiveLiquid(kStopEmptyDuration);
    }
    if (!injectorObjects.empty()) {
        // The dummy given to BeginInject is preferred, as the laboratory may hold another by now.
        // With neither available, the parts are still ended one by one so that the list is empty
        // for the next round.
        if (Dummy* dummy = injectedDummy_ ? injectedDummy_.Get() : LaboratoryDummy()) {
            EndInject(*dummy);
        } else {
            for (auto& object : injectorObjects) {
                if (object) {
                    object->EndInject();
                }
            }
            injectorObjects.clear();
        }
    }
    transform()->SetParent(restParent_.Get(), true);
    activeTweener = engine::Tweens::Move(*transform(), transform()->position() + kUp * kLeaveHeight,
                                         kLeaveDuration);
    SetDripping(false);
    isActive = false;
    canMove = false;
    isUsed = false;
    isBlockTouch = false;
}

void Injector::BeginInject(Dummy& dummy) {
    // A filled list means an injection is already open. Collecting again would add the same parts
    // twice and begin them twice.
    if (!injectorObjects.empty()) {
        return;
    }
    if (DummyAnimator* dummyAnimator = dummy.DummyAnimator()) {
        dummyAnimator->Pause();
    }
    injectedDummy_ = &dummy;
    isInject = false;
    for (InjectorObject* object : dummy.gameObject()->GetComponentsInChildren<InjectorObject>()) {
        injectorObjects.emplace_back(object);
        object->BeginInject();
    }
}

void Injector::EndInject(Dummy& dummy) {
    for (auto& object : injectorObjects) {
        if (object) {
            object->EndInject();
        }
    }
    injectorObjects.clear();
    isInject = false;
    if (DummyAnimator* dummyAnimator = dummy.DummyAnimator()) {
        dummyAnimator->Play();
    }
    // If the caller passes a different dummy from the one that was paused, the paused one has to
    // be resumed as well.
    if (injectedDummy_ && injectedDummy_.Get() != &dummy) {
        if (DummyAnimator* paused = injectedDummy_->DummyAnimator()) {
            paused->Play();
        }
    }
    injectedDummy_ = nullptr;
}

// ---------------------------------------------------------------- dent

void Injector::Update() {
    // The list is filled only between BeginInject and EndInject, so the dent costs nothing outside
    // an injection.
    if (!injectorObjects.empty()) {
        UpdateDent();
    }
}

void Injector::UpdateDent() {
    if (!orgin) {
        return;
    }
    const float y = orgin->localPosition().y;
    // The pivot's distance from the injector, scaled so that 0.1 units or more gives 1. At 0.05
    // units a is 0.5: pressing then gives depth 0.5 and radius 0.15, and pulling out gives depth
    // -0.75.
    const float a = engine::Mathf::Clamp01(
        10.0f * engine::Vectors::Distance(transform()->position(), orgin->position()));
    const engine::Vec3 direction = -orgin->up();
    for (auto& object : injectorObjects) {
        if (object) {
            object->position = injectorPosition;
            object->direction = direction;
        }
    }
    // isInject works as a latch: the sinking and the release tweens each start once when their
    // threshold is passed, not every frame. Between the thresholds, depth and radius are written
    // directly from a, pressing before the needle has gone in and pulling after it.
    if (y < -0.1f) {
        if (!isInject) {
            for (auto& object : injectorObjects) {
                if (object) {
                    object->DoDepth(kDentIn, kDentInDuration).SetEase(engine::Ease::OutElastic);
                    object->DoRadius(kDentRadius, kDentInDuration);
                }
            }
            isInject = true;
        }
    } else if (y > 0.1f) {
        if (isInject) {
            for (auto& object : injectorObjects) {
                if (object) {
                    object->DoDepth(0.0f, kDentOutDuration).SetEase(engine::Ease::OutElastic);
                    object->DoRadius(kDentRadius, kDentOutDuration);
                }
            }
            isInject = false;
        }
    } else if (isInject && y > 0.0f && y < 0.1f) {
        for (auto& object : injectorObjects) {
            if (object) {
                object->depth = engine::Mathf::Lerp(kDentIn, kDentPull, a);
                object->radius = kDentRadius;
            }
        }
    } else if (!isInject && y < 0.0f && y > -0.1f) {
        for (auto& object : injectorObjects) {
            if (object) {
                object->depth = engine::Mathf::Lerp(0.0f, kDentPress, a);
                object->radius = engine::Mathf::Lerp(kDentRadius, kDentPressRadius, a);
            }
        }
    }
    // Runs after the branches so that each part receives this frame's position, direction, depth
    // and radius together.
    for (auto& object : injectorObjects) {
        if (object) {
            object->UpdateInjector();
        }
    }
}

// ---------------------------------------------------------------- tutorial

void Injector::ActivateInjectorTutorial() {
    // Showing the hint does not mark it as seen. Only DeactivateInjectorTutorial does, so it
    // returns on later flights until the player has dragged or released.
    if (PlayerData::Instance().tutorials.Value().moveInjectorShowed) {
        return;
    }
    if (TutorialsScreen* tutorials = Tutorials()) {
        tutorials->ShowTutorial<MoveInjectorTutorialScreen>(false);
    }
}

// Called on every drag, but the stored flag makes all calls after the first return early, so the
// player data is modified just once.
void Injector::DeactivateInjectorTutorial() {
    if (PlayerData::Instance().tutorials.Value().moveInjectorShowed) {
        return;
    }
    PlayerData::Instance().tutorials.Modify(
        [](PlayerData::Tutorial& tutorial) { tutorial.moveInjectorShowed = true; });
    if (TutorialsScreen* tutorials = Tutorials()) {
        tutorials->HideTutorial<MoveInjectorTutorialScreen>(false);
    }
}

}  // namespace splice
