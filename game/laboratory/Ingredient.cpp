/*
 * Runs a flask from set-up through pick, pour and refill. Initialize captures the data and resting
 * pose, then InitializeByType dresses the flask for its state; later state changes pass through
 * that same method. Pick branches on the state, and the paths that yield liquid meet in Open,
 * whose finished move hands the flask to the injector. GiveLiquid and TakeLiquid then animate the
 * fill through one shared tween. The pick lock and the use counters are static, so one flask's
 * progress affects what the others may do. Tween, interstitial and wheel callbacks hold a Ref and
 * do nothing once it yields null.
 */
#include "game/laboratory/Ingredient.hpp"

#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/pool/ObjectPoolAsset.hpp"
#include "engine/pool/ObjectPools.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Texture.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/VibrationInitiator.hpp"
#include "game/data/IngredientData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/flow/Runtime.hpp"
#include "game/laboratory/IngredientsBox.hpp"
#include "game/laboratory/Injector.hpp"
#include "game/laboratory/Laboratory.hpp"
#include "game/laboratory/LiquidSimulation.hpp"
#include "game/progression/FortuneWheelWidget.hpp"
#include "game/publisher/AdsMediator.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/publisher/OrvelApp.hpp"

namespace splice {

namespace {

constexpr std::string_view kInterstitialPlace = "ad_interstitial_ingredient";
constexpr std::string_view kUnknownRewardKey = "ad_rewarded_ingredient_unknown";
constexpr std::string_view kPrickingChunk = "pricking_started";

// Authored object references may be unset, so a missing badge or effect is skipped here instead of
// being tested at each call.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(active);
    }
}

// The switch has no default, so a compiler can warn when an enumerator is added; a value outside
// the listed ones falls through to "Unknown".
std::string_view ResultName(ResultMediator result) {
    switch (result) {
        case ResultMediator::NoThanks:
            return "NoThanks";
        case ResultMediator::AdsDone:
            return "AdsDone";
        case ResultMediator::AdsAbort:
            return "AdsAbort";
    }
    return "Unknown";
}

// Yields null when there is no laboratory, which lets callers cover a missing laboratory and a
// missing box with one test.
IngredientsBox* BoxOf(const Laboratory* laboratory) {
    return laboratory ? laboratory->IngredientsBox() : nullptr;
}

}  // namespace

// Shader property names are resolved to ids once per flask, so later material and label writes
// pass an id instead of a string.
Ingredient::Ingredient()
    : iconProperty(engine::PropertyToID("_Icon")),
      iconMaskProperty(engine::PropertyToID("_IconMask")),
      tintProperty_(engine::PropertyToID("_Tint")),
      topColorProperty_(engine::PropertyToID("_TopColor")),
      rimColorProperty_(engine::PropertyToID("_RimColor")),
      rimPowerProperty_(engine::PropertyToID("_RimPower")),
      noiseColorProperty_(engine::PropertyToID("_NoiseColor")) {
    // Motion and fill changes run on tweens, and this class overrides no per-frame method, so it
    // needs no ticks.
    receivesTicks_ = false;
}

Ingredient::~Ingredient() = default;

// The strings must keep the exact spelling under which values are stored, "fxTakeLiquiedPool"
// included; changing one would break the match with data saved under the old name.
void Ingredient::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "fxTakeLiquiedPool", fxTakeLiquiedPool);
    engine::Field(v, "liquid", liquid);
    engine::Field(v, "iconMeshRenderer", iconMeshRenderer);
    engine::Field(v, "connectWithInjectorPoint", connectWithInjectorPoint);
    engine::Field(v, "ingredientRewardFx", ingredientRewardFx);
    engine::Field(v, "closeObject", closeObject);
    engine::Field(v, "closeObjectCork", closeObjectCork);
    engine::Field(v, "rewardObject", rewardObject);
    engine::Field(v, "newObject", newObject);
    engine::Field(v, "topFx", topFx);
    engine::Field(v, "downFx", downFx);
    engine::Field(v, "openToRewardCount", openToRewardCount);
    engine::Field(v, "rewardInfo", rewardInfo);
    engine::Field(v, "hideDuration", hideDuration);
    engine::Field(v, "pickDuration", pickDuration);
}

// Ends the flask's outstanding work: the wheel subscriptions and all four tweens. The static
// isPicked is left alone here, so a flask destroyed on its way keeps the lock set until the next
// Initialize clears it.
void Ingredient::OnDestroy() {
    UnsubscribeFortuneWheel();
    fillChangeTweener.Kill();
    moveTweener_.Kill();
    rotateTweener_.Kill();
    corkTweener_.Kill();
}

// Must run while the flask stands at rest in its place, because the pose read here is where Hide
// later returns it. It also resets the static lock and use count, so spawning any flask restarts
// them for the whole set; adsCounter is kept.
void Ingredient::Initialize(splice::IngredientData& data, IngredientType type) {
    // Two references start out equal: this one stays with the spawn data, while ingredientData_
    // can move to a wheel prize until ResetIngredientData brings it back.
    initializedIngredientData = &data;
    ingredientData_ = &data;
    openedRimPower = data.rimPower;
    openedRimColor = data.openedRimColor;
    closedRimColor = data.closedRimColor;

    onEndMorph = true;
    countOfUsedIngredients = 0;
    // A flask left on its way when the last laboratory stopped would block every pick.
    isPicked = false;

    liquidMateriall = liquid ? liquid->Material() : nullptr;
    if (!liquidMateriall) {
        engine::Log::Warning(
            "Ingredient '{0}': the flask has no liquid material, so its colours "
            "do not show",
            data.name());
    }
    adsMediator = GetComponent<AdsMediator>();
    Runtime* runtime = Runtime::Instance();
    laboratory = runtime ? runtime->Laboratory() : nullptr;
    ingredientSate = type;

    iconBlock_.SetTexture(iconProperty, data.sprite.Get());

    startPosition = transform()->position();
    startRotation = transform()->rotation();
    startLocalPosition = transform()->localPosition();
    startLocalRotation = transform()->localRotation();
    // The cork's rest position is taken before any wiggle, so each wiggle starts from the same
    // height however the last one ended.
    if (engine::GameObject* cork = closeObjectCork.Get()) {
        corkRestPosition_ = cork->transform().localPosition();
    }
    currentFill = 1.0f;
    isEmpty = false;

    SetActive(newObject, false);
    // Only usable flasks look up their stash entry. The search stops at the first entry with this
    // name, marked or not, so later duplicates have no effect.
    if (type == IngredientType::Open || type == IngredientType::Reward) {
        for (const PlayerData::NewItem& item : PlayerData::Instance().items.Value()) {
            if (item.name == data.name()) {
                if (item.isNew) {
                    SetIsNew();
                }
                break;
            }
        }
    }
    // Comes last because it needs the material, laboratory, mediator and state set above.
    InitializeByType();
}

// Colours come from the current data, but the rim uses the values cached by Initialize. Without
// data or a material the flask keeps the look it has.
void Ingredient::ApplyOpenLiquidLook() {
    const splice::IngredientData* data = ingredientData_.Get();
    engine::Material* material = liquidMateriall.Get();
    if (!data || !material) {
        return;
    }
    material->SetColor(tintProperty_, data->liquidColor);
    material->SetColor(topColorProperty_, data->liquidTopColor);
    material->SetColor(rimColorProperty_, openedRimColor);
    material->SetFloat(rimPowerProperty_, openedRimPower);
    // Not every liquid material has a noise colour, so the property is written only where it
    // exists.
    if (material->HasProperty(noiseColorProperty_)) {
        material->SetColor(noiseColorProperty_, data->openedNoiseColor);
    }
}

// Each case sets the liquid, badges, effects and icon mask it cares about and leaves the rest as
// it was. The icon block is handed to the renderer once, after the switch, so a case only has to
// change the stored values.
void Ingredient::InitializeByType() {
    const splice::IngredientData* data = ingredientData_.Get();
    const glm::vec4 topColor = data ? data->liquidTopColor : glm::vec4(1.0f);
    switch (ingredientSate) {
        case IngredientType::Open:
            ApplyOpenLiquidLook();
            SetActive(closeObject, false);
            SetActive(rewardObject, false);
            ActivateFX(topColor);
            SetIconMask(1.0f);
            break;
        case IngredientType::Closed: {
            if (engine::Material* material = liquidMateriall.Get(); material && data) {
                material->SetColor(tintProperty_, data->closedLiquidColor);
                material->SetColor(topColorProperty_, data->closedLiquidTopColor);
                material->SetColor(rimColorProperty_, closedRimColor);
                // Zero rim power is specific to the locked look; ApplyOpenLiquidLook puts the
                // opened value back when the flask becomes usable.
                material->SetFloat(rimPowerProperty_, 0.0f);
                if (material->HasProperty(noiseColorProperty_)) {
                    material->SetColor(noiseColorProperty_, data->closedNoiseColor);
                }
            }
            SetActive(closeObject, true);
            SetActive(rewardObject, false);
            DeactivateFX();
            // The icon is masked on locked flasks only if the config value is exactly 1; any other
            // value leaves it visible.
            SetIconMask(Orvel::gameConfig().ingredientMaskIcon == 1 ? 0.0f : 1.0f);
            break;
        }
        case IngredientType::Reward:
            ApplyOpenLiquidLook();
            // A reward flask stays one only while the laboratory shows ads. Otherwise it turns
            // into an open flask here, so a caller of SetAsReward may find the state is Open
            // afterwards.
            if (laboratory && laboratory->ShowAds()) {
                SetActive(rewardObject, true);
                if (AdsMediator* mediator = adsMediator.Get()) {
                    if (data && data->isUnknown) {
                        mediator->ShowOffer(kUnknownRewardKey);
                    } else {
                        mediator->ShowOffer(
                            OrvelApp::ToRewardKey({data ? data->adsRwardKey : std::string()}));
                    }
                    // The handler is in place before a pick can call TakeOffer, since a pick comes
                    // only after this set-up. A result of AdsDone leads back here with the state
                    // already Open.
                    mediator->callbackResult = [this](ResultMediator result) {
                        OnAdsMediatorResult(result);
                    };
                }
                SetIconMask(1.0f);
                ActivateFX(topColor);
            } else {
                // SetOpen calls InitializeByType again, but with the state now Open, so the
                // nesting ends after one level.
                SetOpen();
                return;  // SetOpen applied the look and wrote the label
            }
            break;
        case IngredientType::Inter:
            ApplyOpenLiquidLook();
            SetActive(rewardObject, false);
            SetIconMask(1.0f);
            ActivateFX(topColor);
            break;
        // The liquid, badges and effects keep their authored look; only the label is made
        // readable.
        case IngredientType::Fortune:
            SetIconMask(1.0f);
            break;
        case IngredientType::New:
            break;
    }
    WriteIconValues();
}

// Changes the stored block only. The label shows the new mask after WriteIconValues.
void Ingredient::SetIconMask(float mask) {
    iconBlock_.SetFloat(iconMaskProperty, mask);
}

void Ingredient::WriteIconValues() {
    if (engine::MeshRenderer* icon = iconMeshRenderer.Get()) {
        icon->SetPropertyBlock(iconBlock_);
    }
}

// Shows both effects but tints only the particle systems under topFx; the lower effect keeps its
// own colours.
void Ingredient::ActivateFX(const glm::vec4& topFxColor) {
    SetActive(downFx, true);
    SetActive(topFx, true);
    if (engine::GameObject* top = topFx.Get()) {
        std::vector<engine::ParticleSystem*> systems;
        top->GetComponentsInChildren<engine::ParticleSystem>(systems, true);
        for (engine::ParticleSystem* system : systems) {
            system->startColor = topFxColor;
        }
    }
}

void Ingredient::DeactivateFX() {
    SetActive(downFx, false);
    SetActive(topFx, false);
}

// The lock is static, so while one flask is on its way a pick on any flask ends at the first test,
// before any sound, ad or wheel.
void Ingredient::Pick() {
    if (isPicked) {
        return;
    }
    // Played before the switch, so the sound matches the state the player tapped, even if the pick
    // goes on to open the flask.
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->IngredientPick(ingredientSate, isEmpty);
    }
    switch (ingredientSate) {
        case IngredientType::Closed: {
            engine::GameObject* cork = closeObjectCork.Get();
            if (!cork) {
                break;
            }
            // A repeated tap restarts the wiggle: the old tween is stopped and the cork put back
            // at rest, so offsets cannot add up.
            corkTweener_.Kill();
            engine::Transform& corkTransform = cork->transform();
            corkTransform.SetLocalPosition(corkRestPosition_);
            const engine::Ref<engine::Transform> corkRef(&corkTransform);
            const glm::vec3 rest = corkRestPosition_;
            corkTweener_ =
                engine::Tweens::Float(0.0f, 1.0f, kCorkWiggleDuration, [corkRef, rest](float t) {
                    // Half a sine wave lifts the cork and brings it back: t = 0 gives 0, t = 0.5
                    // gives the full 0.12, t = 1 gives 0 again. The offset is added to the fixed
                    // rest position, not to the current one.
                    if (engine::Transform* target = corkRef.Get()) {
                        target->SetLocalPosition(rest + glm::vec3(0.0f, 1.0f, 0.0f) *
                                                            kCorkWiggleHeight *
                                                            std::sin(t * glm::pi<float>()));
                    }
                }).SetTarget(*this);
            break;
        }
        case IngredientType::Reward:
            if (AdsMediator* mediator = adsMediator.Get()) {
                // Opening does not happen here. It waits for OnAdsMediatorResult, which ignores
                // every result but AdsDone.
                mediator->TakeOffer();
            } else {
                engine::Log::Warning(
                    "Ingredient '{0}': a rewarded flask without an AdsMediator "
                    "cannot offer its ad",
                    gameObject()->name());
            }
            adsShowed = true;
            AfterPaidPick();
            break;
        case IngredientType::Inter: {
            const engine::Ref<Ingredient> self(this);
            // Shared by both outcomes: the ad kit receives it as its callback, and it is run
            // directly below when showInterstitial returns false, so a missing ad does not cost
            // the player the flask. The state stays Inter, since only Open is called.
            auto openAfterAd = [self] {
                if (Ingredient* flask = self.Get()) {
                    flask->Open();
                    flask->OpenBoxIfAdsFreeEverything();
                }
            };
            if (!Orvel::Kit().showInterstitial(kInterstitialPlace, openAfterAd)) {
                openAfterAd();
            }
            adsShowed = true;
            AfterPaidPick();
            break;
        }
        case IngredientType::Fortune: {
            // An empty flask must not spin the wheel, because Open would refuse it and the prize
            // would be lost.
            if (isEmpty) {
                break;
            }
            UIScreens* screens = UIScreens::Instance();
            FortuneWheelWidget* widget =
                screens ? screens->GetElement<FortuneWheelWidget>() : nullptr;
            if (!widget) {
                engine::Log::Error("Ingredient '{0}': there is no FortuneWheelWidget to show",
                                   gameObject()->name());
                break;
            }
            widget->Show(false);
            // The flask listens only from its own pick until the OK, so a wheel shown for another
            // purpose does not change its data.
            SubscribeFortuneWheel(*widget);
            break;
        }
        // Open flasks, and New ones, need no payment and go straight to the injector.
        default:
            Open();
            break;
    }
}

// The paid flask's own use is counted later, when its move ends. With the reset on, the count goes
// to 0 here and to 1 on arrival. With the grant on, adsCounter rises from 0 to 2; this flask's
// pour lowers it to 1 and the next pour to 0, and only the pour after that checks the allowance.
void Ingredient::AfterPaidPick() {
    const OrvelGameConfig& config = Orvel::gameConfig();
    if (config.resetButtonReward == 1) {
        adsCounter += 2;
    }
    if (config.resetIngredientCounter == 1) {
        countOfUsedIngredients = 0;
    }
}

// Runs after a paid flask has been opened; with the config value at 1, that one payment frees the
// box's ingredients.
void Ingredient::OpenBoxIfAdsFreeEverything() {
    if (Orvel::gameConfig().afterWatchingAdsAllIngredientsAreFree == 1) {
        if (IngredientsBox* box = BoxOf(laboratory.Get())) {
            box->SetOpenedIngredients();
        }
    }
}

// Common end of the open, rewarded, interstitial and fortune paths. The use is counted only when
// the injector has been given the flask, so an empty flask or a failed hand-over costs nothing.
void Ingredient::Open() {
    if (isEmpty) {
        return;
    }
    if (Runtime* runtime = Runtime::Instance()) {
        runtime->StartChunk(kPrickingChunk);
    }
    if (VibrationInitiator* vibration = VibrationInitiator::Instance()) {
        vibration->QuickVibrate();
    }
    OnPickAvailableIngredient.Invoke(*this);
    // Set after the listeners have run, so they still see the lock off. From here picks and hides
    // are refused until GiveLiquid or the failure branch below clears it.
    isPicked = true;
    IsOpenedNew();

    moveTweener_.Kill();
    rotateTweener_.Kill();
    const engine::Ref<Ingredient> self(this);
    // The target is a local position, not an offset: x and y go to 0 and z to 0.2, whatever place
    // the flask started from. A running return move was stopped above so that two tweens do not
    // pull at the same transform.
    moveTweener_ =
        engine::Tweens::LocalMove(*transform(), glm::vec3(0.0f, 0.0f, kPickForward), hideDuration)
            .OnComplete([self] {
                Ingredient* flask = self.Get();
                if (!flask) {
                    return;
                }
                Laboratory* lab = flask->laboratory.Get();
                Injector* injector = lab ? lab->Injector() : nullptr;
                // An injector that is disabled or sits under an inactive object would not carry
                // the pour through, so it counts as absent.
                if (injector && injector->enabled() &&
                    injector->gameObject()->activeInHierarchy()) {
                    injector->TakeIngredientLiquid(*flask);
                    countOfUsedIngredients += 1;
                } else {
                    // Nothing takes the flask: let it go home instead of blocking every pick.
                    engine::Log::Warning("Ingredient '{0}': no active injector takes the flask",
                                         flask->gameObject()->name());
                    // Must be cleared before Hide, which returns at once while the lock is set.
                    isPicked = false;
                    flask->Hide();
                }
            });
}

// Returns the flask to the local pose captured by Initialize. Both tweens start from wherever the
// flask is now, so a hide in mid-move is fine.
void Ingredient::Hide() {
    if (isPicked) {
        return;
    }
    moveTweener_.Kill();
    rotateTweener_.Kill();
    moveTweener_ = engine::Tweens::LocalMove(*transform(), startLocalPosition, hideDuration);
    rotateTweener_ =
        engine::Tweens::LocalRotateQuaternion(*transform(), startLocalRotation, hideDuration);
}

// Releases the lock at the start of the pour, not at its end, while isEmpty changes only when the
// fill has reached 0.
void Ingredient::GiveLiquid() {
    // Pour and refill share this tween, so starting one must stop the other or both would write
    // currentFill.
    fillChangeTweener.Kill();
    isPicked = false;
    DeactivateFX();

    if (engine::ObjectPoolAsset* pool = fxTakeLiquiedPool.Get()) {
        // The splash appears at the injector's contact point, or at the flask itself when no point
        // is authored.
        const glm::vec3 at = connectWithInjectorPoint ? connectWithInjectorPoint->position()
                                                      : transform()->position();
        if (engine::GameObject* fx = engine::ObjectPools::Of(*world()).Spawn(*pool, at)) {
            // The tint is read from the material, so the splash matches the colour shown now, even
            // if the data has moved to a wheel prize. White stands in when there is no material.
            const glm::vec4 tint =
                liquidMateriall ? liquidMateriall->GetColor(tintProperty_) : glm::vec4(1.0f);
            std::vector<engine::ParticleSystem*> systems;
            fx->GetComponentsInChildren<engine::ParticleSystem>(systems, true);
            // A copy handed out again replays from the start, in the liquid's colour.
            for (engine::ParticleSystem* system : systems) {
                system->startColor = tint;
                system->Clear();
                system->Play();
            }
        }
    }

    const engine::Ref<Ingredient> self(this);
    fillChangeTweener =
        engine::Tweens::Float(currentFill, 0.0f, kGiveLiquidDuration,
                              [self](float value) {
                                  if (Ingredient* flask = self.Get()) {
                                      flask->currentFill = value;
                                      if (flask->liquid) {
                                          flask->liquid->UpdateLiquid(value);
                                      }
                                  }
                              })
            .SetTarget(*this)
            .OnComplete([self] {
                Ingredient* flask = self.Get();
                if (!flask) {
                    return;
                }
                flask->isEmpty = true;
                // Granted uses are spent first, and a pour that spends one skips the allowance
                // check. With adsCounter at 0 and an allowance of 3, the pours that end with
                // counts 1 and 2 change nothing, and the one at 3 makes the box ask for payment.
                if (adsCounter > 0) {
                    --adsCounter;
                } else if (countOfUsedIngredients >= Orvel::gameConfig().amountOfFreeIngredients) {
                    if (IngredientsBox* box = BoxOf(flask->laboratory.Get())) {
                        box->SetOpenedIngredientsAsRewardOrInter();
                    }
                }
            });
}

// The mirror of GiveLiquid, starting from the current level. isEmpty is cleared only once the
// flask is full, so until then Open still refuses a flask that had been emptied.
void Ingredient::TakeLiquid() {
    fillChangeTweener.Kill();
    const engine::Ref<Ingredient> self(this);
    fillChangeTweener = engine::Tweens::Float(currentFill, 1.0f, kTakeLiquidDuration,
                                              [self](float value) {
                                                  if (Ingredient* flask = self.Get()) {
                                                      flask->currentFill = value;
                                                      if (flask->liquid) {
                                                          flask->liquid->UpdateLiquid(value);
                                                      }
                                                  }
                                              })
                            .SetTarget(*this)
                            .OnComplete([self] {
                                if (Ingredient* flask = self.Get()) {
                                    flask->isEmpty = false;
                                }
                            });
}

// As with the other two setters, a fortune flask is left untouched, so the box can convert a whole
// set without losing its wheel flask.
void Ingredient::SetOpen() {
    if (ingredientSate == IngredientType::Fortune) {
        return;
    }
    ingredientSate = IngredientType::Open;
    InitializeByType();
}

// The result may be Open instead of Reward, because InitializeByType falls back to it when ads are
// not shown.
void Ingredient::SetAsReward() {
    if (ingredientSate == IngredientType::Fortune) {
        return;
    }
    ingredientSate = IngredientType::Reward;
    InitializeByType();
}

void Ingredient::SetAsInter() {
    if (ingredientSate == IngredientType::Fortune) {
        return;
    }
    ingredientSate = IngredientType::Inter;
    InitializeByType();
}

// Changes the data reference only; the liquid and label are not redrawn.
void Ingredient::ResetIngredientData() {
    ingredientData_ = initializedIngredientData;
}

// The badge's visibility decides whether there is anything to do, so later opens of the same flask
// return early and do not touch the player data again.
void Ingredient::IsOpenedNew() {
    engine::GameObject* badge = newObject.Get();
    if (!badge || !badge->activeSelf()) {
        return;
    }
    badge->SetActive(false);
    const splice::IngredientData* data = ingredientData_.Get();
    if (!data) {
        return;
    }
    // Looks the entry up by the current data's name and clears the first match, the same entry
    // Initialize consulted.
    PlayerData::Instance().items.Modify([&](std::vector<PlayerData::NewItem>& items) {
        for (PlayerData::NewItem& item : items) {
            if (item.name == data->name()) {
                item.isNew = false;
                break;
            }
        }
    });
}

// Called from Initialize before the state's look is applied, so InitializeByType may write the
// same colours again. It never touches the saved mark, only what is shown.
void Ingredient::SetIsNew() {
    if (const splice::IngredientData* data = ingredientData_.Get()) {
        if (engine::Material* material = liquidMateriall.Get()) {
            material->SetColor(tintProperty_, data->liquidColor);
            material->SetColor(topColorProperty_, data->liquidTopColor);
        }
    }
    SetActive(closeObject, false);
    SetActive(newObject, Orvel::gameConfig().newIngredintImage == 1);
}

// An aborted or declined ad leaves the flask in its reward state, so it can be picked again.
void Ingredient::OnAdsMediatorResult(ResultMediator result) {
    engine::Log::Info("Ingredient '{0}': ad result {1}", gameObject()->name(), ResultName(result));
    if (result != ResultMediator::AdsDone) {
        return;
    }
    // The state changes first so that InitializeByType hides the reward badge; Open then starts
    // the move. The box is updated last, when this flask is already on its way.
    ingredientSate = IngredientType::Open;
    InitializeByType();
    Open();
    OpenBoxIfAdsFreeEverything();
}

// Drops earlier subscriptions first. Without that, picking twice before pressing OK would leave
// two handlers, and one OK would call Open twice.
void Ingredient::SubscribeFortuneWheel(FortuneWheelWidget& widget) {
    UnsubscribeFortuneWheel();
    fortuneWidget_ = &widget;
    const engine::Ref<Ingredient> self(this);
    fortuneOkId_ = widget.OnOkButtonClick.Subscribe([self](FortuneStorable* storable) {
        if (Ingredient* flask = self.Get()) {
            flask->OnFortuneOkButtonClick(storable);
        }
    });
    fortuneCompleteId_ = widget.OnFortuneWheelComplete.Subscribe([self](FortuneStorable* storable) {
        if (Ingredient* flask = self.Get()) {
            flask->OnFortuneWheelComplete(storable);
        }
    });
}

// Can be called repeatedly: after the first call the widget reference is null and the ids are 0,
// so another call does nothing. That lets the OK handler, a new subscription and OnDestroy all use
// it.
void Ingredient::UnsubscribeFortuneWheel() {
    if (FortuneWheelWidget* widget = fortuneWidget_.Get()) {
        widget->OnOkButtonClick.Unsubscribe(fortuneOkId_);
        widget->OnFortuneWheelComplete.Unsubscribe(fortuneCompleteId_);
    }
    fortuneWidget_ = nullptr;
    fortuneOkId_ = 0;
    fortuneCompleteId_ = 0;
}

// Swaps in the prize before OK is pressed, so when Open raises its event and the injector takes
// the flask, both find the prize's data. A null prize keeps the current data.
void Ingredient::OnFortuneWheelComplete(FortuneStorable* fortuneWheelStorable) {
    if (fortuneWheelStorable) {
        ingredientData_ = &fortuneWheelStorable->StorableItem();
    }
}

// Without a prize nothing opens, but the subscription still ends, so the flask must be picked
// again to listen to the wheel.
void Ingredient::OnFortuneOkButtonClick(FortuneStorable* fortuneWheelStorable) {
    if (fortuneWheelStorable) {
        Open();
    }
    UnsubscribeFortuneWheel();
}

}  // namespace splice
