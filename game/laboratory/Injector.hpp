#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/events/Event.hpp"
#include "engine/math/Types.hpp"
#include "engine/render/MeshShape.hpp"
#include "engine/render/ShaderProperty.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/PointerEventData.hpp"

namespace engine {
class Animator;
class GameObject;
class Mesh;
class MeshFilter;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace splice {

class Dummy;
class Ingredient;
class InjectorObject;
class Laboratory;
class LiquidSimulation;
class MorphSystem;

// The syringe that carries an ingredient from its flask into the dummy.
//
// TakeIngredientLiquid(flask) raises OnPick and runs: (fetch) wait for a hiding injector, sit
// on the ingredients box with the start rotation; (draw) block touch on the carousel, pop in
// above the flask, draw its liquid, wait while a morph is being applied, rise, send the box to
// its injecting point and swap the dummy's parts for dent-able copies; (flight) fly to the aim
// point on the body with the needle along the surface normal. With the remote switch
// `autoInject` = 1 it injects on arrival; otherwise the player drags the aim point inside the
// turntable's aiming window and releases it over the body. The injection raises
// OnBodyStartHitt, empties the barrel (touch unblocks, the box goes back to its choose point),
// then the injector withdraws upward, raising OnBodyHitted as it leaves.
// StopTakeLiquid abandons the current ingredient at once from any state.
//
// While the dummy's parts are swapped, each frame drives their dent from the needle pivot's
// (`orgin`) local height: it presses the skin, goes in, and springs back as it comes out.
// Static flags: `isActive` (an ingredient is held or fetched, injection not finished) and
// `isBlockTouch` (the carousel must not react).
class Injector : public engine::Component {
public:
    engine::Event<Ingredient&> OnPick;
    engine::Event<Ingredient&> OnBodyStartHitt;
    // The injection is over and the injector is leaving.
    engine::Event<Ingredient&> OnBodyHitted;

    // Holds or is fetching an ingredient and has not finished the injection.
    inline static bool isActive = false;
    // Touch on the carousel is blocked (from the start of a draw until the injection ends).
    inline static bool isBlockTouch = false;

    // Authored.
    engine::Ref<LiquidSimulation> liquid;
    engine::Ref<engine::GameObject> body;
    engine::Ref<engine::Transform> pistol;
    engine::Ref<engine::Transform> pistolStartPoint;
    engine::Ref<engine::Transform> pistolEndPoint;
    engine::Ref<engine::ParticleSystem> drippFx;
    engine::Ref<engine::Transform> orgin;
    engine::Ref<engine::GameObject> defaultInjectorRoot;
    engine::Ref<engine::GameObject> safetyInjectorRoot;
    engine::Ref<engine::MeshFilter> injectorMeshFilter;
    engine::MeshShape nidleMesh;
    engine::MeshShape noNidleMesh;
    engine::Ref<engine::Transform> niddleStartPoint;
    engine::Ref<engine::Transform> niddleEndPoint;
    // Height above the turntable of the first aim point of every flight (clamped into the
    // aiming window).
    float startAimHeight = 3.0f;

    // State.
    engine::Ref<Laboratory> laboratory;
    engine::Ref<engine::Animator> animator;
    engine::RoutineHandle takeRoutine;
    engine::Quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<Ingredient> currentIngredient;
    float currentFill = 0.0f;
    bool isUsed = false;
    bool canMove = false;
    engine::Tween activeTweener;
    engine::Tween rotationTweener;
    engine::Tween hideTweener;
    engine::Ref<engine::Transform> injectorPoint;
    engine::Vec3 injectorStartPosition{0.0f};
    engine::Vec3 injectorPosition{0.0f};
    engine::Vec3 injectorDirection{0.0f, 0.0f, 1.0f};
    engine::Ref<MorphSystem> morphSystem;
    engine::RoutineHandle hider;
    bool isOverBody = false;
    float xMinLimit = 0.0f;
    float xMaxLimit = 0.0f;
    float yMinLimit = 0.0f;
    float yMaxLimit = 0.0f;
    bool isInject = false;
    engine::Vec2 screenPosition{0.0f};

    Injector();
    ~Injector() override;

    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void TakeIngredientLiquid(Ingredient& ingredient);
    void StopTakeLiquid();
    void ResetState();
    void BeginInject(Dummy& dummy);
    void EndInject(Dummy& dummy);
    void MoveToPlayerSpot();
    engine::Vec3 GetPositionAtSpot();
    // Both return the barrel's level tween.
    engine::Tween TakeLiquid();
    engine::Tween GiveLiquid(float duration);
    void HitBody();
    void Move(engine::Vec2 delta);
    void ActivateInjectorTutorial();
    void DeactivateInjectorTutorial();

    // The window the aim point stays in and the aim point of a new flight, from the main
    // camera and the turntable as they stand now.
    void CalculateAimWindow();
    // The look rotation along `direction` (world up) turned so the needle points along it.
    static engine::Quat NeedleAttitude(const engine::Vec3& direction);

    Ingredient* CurrentIngredient() const;
    const std::vector<engine::Ref<InjectorObject>>& InjectorObjects() const {
        return injectorObjects;
    }
    bool isSafetyInjector() const;
    bool isNoNiddleInjector() const;
    bool IsAutoInject() const;
    bool CanMove() const { return canMove; }
    bool IsUsed() const { return isUsed; }

protected:
    std::vector<engine::Ref<InjectorObject>> injectorObjects;

private:
    engine::Routine TakingIngredientLiquid(engine::Ref<Ingredient> ingredient);
    engine::Routine TakingLiquid(engine::Ref<Ingredient> ingredient);
    engine::Routine HideUsedInjector();
    void AbandonIngredient();
    engine::Tween MoveNeedle(float height);
    engine::Tween FillTo(float target, float duration, bool dipBody);
    void SetFill(float level, bool dipBody);
    void SetDripping(bool on);
    void ApplyModel();
    void UpdateDent();
    void OnDrag(const engine::PointerEventData& data);
    void OnRelease(bool fingerUp);
    engine::Transform* BoxTransform() const;
    Dummy* LaboratoryDummy() const;

    std::vector<engine::SubscriptionId> inputSubscriptions_;
    std::unique_ptr<engine::Mesh> nidleMesh_;
    std::unique_ptr<engine::Mesh> noNidleMesh_;
    engine::Tween fillTweener_;
    engine::RoutineHandle fetchRoutine_;
    engine::Ref<engine::Transform> restParent_;
    engine::Ref<Dummy> injectedDummy_;
    engine::PropertyId isFillXProperty_;
    engine::PropertyId tintProperty_;
    int spawnTrigger_;
};

}  // namespace splice
