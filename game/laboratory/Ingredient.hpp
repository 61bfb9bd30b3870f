#pragma once

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/events/Event.hpp"
#include "engine/math/Types.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"
#include "engine/render/ShaderProperty.hpp"
#include "engine/tween/Tween.hpp"
#include "game/laboratory/IPickable.hpp"
#include "game/laboratory/IngredientType.hpp"
#include "game/progression/IFortuneWheelStorable.hpp"
#include "game/publisher/ResultMediator.hpp"

namespace engine {
class FieldVisitor;
class GameObject;
class Material;
class MeshRenderer;
class ObjectPoolAsset;
class Transform;
}  // namespace engine

namespace splice {

class AdsMediator;
class FortuneWheelWidget;
class IngredientData;
class Laboratory;
class LiquidSimulation;

// One flask on the laboratory's carousel, in one offer state:
//  - Open: free; a pick moves it forward (0.2 along local z, hideDuration) and hands it to the
//    laboratory's injector, counting one use ("pricking_started" chunk, quick vibration,
//    OnPickAvailableIngredient). With no active injector to take it, it goes home again, so
//    picking never stays locked.
//  - Closed: locked; a pick wiggles the cork (0.12 up from its rest and back over 0.3 s) and
//    nothing else.
//  - Reward: a pick takes the mediator's rewarded offer; AdsDone opens the flask.
//  - Inter: a pick shows the "ad_interstitial_ingredient" interstitial; closing it (or no ad)
//    opens the flask.
//  - Fortune: a pick of a full flask shows the fortune wheel; the prize becomes the flask's
//    data and its OK opens the flask.
// Reward and interstitial picks may grant two free uses (resetButtonReward) and restart the use
// count (resetIngredientCounter). While a flask is on its way (isPicked, cleared when it gives
// its liquid and whenever flasks are spawned) every pick and hide is ignored. GiveLiquid empties
// the flask into the injector over 0.5 s; when the uses reach the free allowance the box turns
// the usable flasks into paid ones. TakeLiquid refills it in 0.3 s.
// The look: liquid colours and rim on the liquid's own material, the icon label's "_Icon" and
// "_IconMask" (0 hides what a locked ingredient is) in the label's per-object values, badges
// and particle effects shown or hidden.
class Ingredient : public engine::Component, public IPickable {
public:
    using IngredientType = splice::IngredientType;
    using FortuneStorable = IFortuneWheelStorable<splice::IngredientData>;

    // Raised when an open flask is taken.
    inline static engine::Event<Ingredient&> OnPickAvailableIngredient;
    // A flask is on its way to the injector or in it.
    inline static bool isPicked = false;
    // Free ingredients taken since the flasks were last spawned.
    inline static int countOfUsedIngredients = 0;
    // Free uses granted by watched advertisements.
    inline static int adsCounter = 0;
    inline static bool onEndMorph = false;
    inline static bool adsShowed = false;

    static constexpr float kCorkWiggleDuration = 0.3f;
    static constexpr float kCorkWiggleHeight = 0.12f;
    static constexpr float kGiveLiquidDuration = 0.5f;
    static constexpr float kTakeLiquidDuration = 0.3f;
    static constexpr float kPickForward = 0.2f;

    // Authored.
    engine::Ref<engine::ObjectPoolAsset> fxTakeLiquiedPool;
    engine::Ref<splice::LiquidSimulation> liquid;
    engine::Ref<engine::MeshRenderer> iconMeshRenderer;
    engine::Ref<engine::Transform> connectWithInjectorPoint;
    engine::Ref<engine::GameObject> ingredientRewardFx;
    engine::Ref<engine::GameObject> closeObject;
    engine::Ref<engine::GameObject> closeObjectCork;
    engine::Ref<engine::GameObject> rewardObject;
    engine::Ref<engine::GameObject> newObject;
    engine::Ref<engine::GameObject> topFx;
    engine::Ref<engine::GameObject> downFx;
    int openToRewardCount = 2;
    engine::Ref<engine::GameObject> rewardInfo;
    float hideDuration = 0.3f;
    float pickDuration = 0.3f;

    // Captured at initialisation.
    glm::vec3 startPosition{0.0f};
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 startLocalPosition{0.0f};
    glm::quat startLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float openedRimPower = 1.0f;
    glm::vec4 openedRimColor{1.0f};
    glm::vec4 closedRimColor{1.0f};
    float currentFill = 1.0f;

    Ingredient();
    ~Ingredient() override;

    void VisitFields(engine::FieldVisitor& v) override;
    void OnDestroy() override;

    // Called by the ingredients box right after instantiating the flask.
    void Initialize(splice::IngredientData& data, IngredientType ingredientType);
    // Applies the look of the current state.
    void InitializeByType();

    void Pick() override;
    void Hide() override;
    void Open();

    // Refills the flask (0.3 s).
    void TakeLiquid();
    // Empties the flask into the injector (0.5 s).
    void GiveLiquid();

    // State changes (a fortune flask keeps its state); each re-applies the look.
    void SetOpen();
    void SetAsReward();
    void SetAsInter();
    // Back to the data the flask was spawned with (a fortune flask after use).
    void ResetIngredientData();
    // Hides a showing "new" badge and clears the stash entry's mark.
    void IsOpenedNew();
    void SetIsNew();

    void OnAdsMediatorResult(ResultMediator result);
    void OnFortuneOkButtonClick(FortuneStorable* fortuneWheelStorable);
    void OnFortuneWheelComplete(FortuneStorable* fortuneWheelStorable);
    void ActivateFX(const glm::vec4& topFxColor);
    void DeactivateFX();

    IngredientType ingredientType() const { return ingredientSate; }
    IngredientType IngredientTyp() const { return ingredientSate; }
    // The data the flask stands for now (a fortune flask takes its prize's data).
    splice::IngredientData* IngredientData() const { return ingredientData_.Get(); }
    splice::IngredientData* InitializedIngredientData() const {
        return initializedIngredientData.Get();
    }
    bool IsEmpty() const { return isEmpty; }
    bool IsClosed() const { return isClosed; }
    engine::Transform* ConnectWithInjectorPoint() const { return connectWithInjectorPoint.Get(); }
    engine::Material* LiquidMaterial() const { return liquidMateriall.Get(); }
    LiquidSimulation* Liquid() const { return liquid.Get(); }
    // The label's current per-object values ("_Icon", "_IconMask").
    const engine::MaterialPropertyBlock& IconValues() const { return iconBlock_; }

protected:
    IngredientType ingredientSate = IngredientType::Open;
    bool isEmpty = false;
    bool isClosed = false;
    engine::Ref<splice::IngredientData> ingredientData_;

private:
    void ApplyOpenLiquidLook();
    void SetIconMask(float mask);
    void WriteIconValues();
    void OpenBoxIfAdsFreeEverything();
    void SubscribeFortuneWheel(FortuneWheelWidget& widget);
    void UnsubscribeFortuneWheel();
    void AfterPaidPick();

    engine::Ref<engine::Material> liquidMateriall;
    engine::Ref<splice::Laboratory> laboratory;
    engine::Ref<AdsMediator> adsMediator;
    engine::Ref<splice::IngredientData> initializedIngredientData;
    engine::Ref<FortuneWheelWidget> fortuneWidget_;
    engine::SubscriptionId fortuneOkId_ = 0;
    engine::SubscriptionId fortuneCompleteId_ = 0;
    engine::Tween fillChangeTweener;
    engine::Tween moveTweener_;
    engine::Tween rotateTweener_;
    engine::Tween corkTweener_;
    glm::vec3 corkRestPosition_{0.0f};
    engine::MaterialPropertyBlock iconBlock_;
    engine::PropertyId iconProperty;
    engine::PropertyId iconMaskProperty;
    engine::PropertyId tintProperty_;
    engine::PropertyId topColorProperty_;
    engine::PropertyId rimColorProperty_;
    engine::PropertyId rimPowerProperty_;
    engine::PropertyId noiseColorProperty_;
};

}  // namespace splice
