#pragma once

#include "engine/core/Object.hpp"
#include "engine/events/Event.hpp"
#include "engine/math/Types.hpp"
#include "game/flow/Singleton.hpp"

namespace engine {
class Camera;
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace splice {

class DummyAbilityScreen;
class Dummy;
class Ingredient;
class IngredientSelector;
class IngredientsBox;
class Injector;
class PlayerSpot;

// The laboratory's controller: it holds the room, the turntable the dummy stands on, the
// injector, the ingredients box with its selector, the optional ability screen and the
// laboratory's camera view. The laboratory launch prepares it at the start of every level
// (Initialize) and hides it when the race begins. The runtime root can hold two variants.
class Laboratory : public Singleton<Laboratory> {
public:
    // Offered to the laboratory launch; the laboratory never raises it itself.
    engine::Event<Ingredient&> DownGradeMorph;

    engine::Ref<engine::Camera> cameraView;
    engine::Ref<engine::GameObject> environment;
    engine::Ref<splice::PlayerSpot> playerSpot;
    engine::Ref<engine::Transform> injectorPoint;
    engine::Ref<engine::Material> skybox;
    engine::Ref<splice::IngredientsBox> ingredientsBox;
    engine::Ref<splice::Injector> injector;
    engine::Ref<DummyAbilityScreen> abilityScreen;
    engine::Quat startSpotRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<splice::Dummy> dummy;
    engine::Ref<splice::IngredientSelector> ingredientSelector;
    engine::Vec4 defaultCameraColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool showAds = true;
    bool useAbilityScreen = false;

    void VisitFields(engine::FieldVisitor& v) override;

    void Initialize();
    void SetupDummy(splice::Dummy* player);
    void ShowEnvironment();
    void HideEnvironment();
    void ShowIngredientsBox();
    void HideIngredientsBox();
    void ShowPlayerSpot();
    void HidePlayerSpot();
    void ResetSpotRotation();
    void LaunchIngredients();
    // Developer switches (the debug console): paid flasks on or off, and a green screen.
    // The green screen switches only from on to off and back: repeating one does nothing.
    void OnAds();
    void OffAds();
    void OnLabaratory();
    void OffLabaratory();

    bool ShowAds() const { return showAds; }
    splice::IngredientSelector* IngredientSelector() const { return ingredientSelector.Get(); }
    splice::IngredientsBox* IngredientsBox() const { return ingredientsBox.Get(); }
    engine::Transform* InjectorPoint() const { return injectorPoint.Get(); }
    splice::Injector* Injector() const { return injector.Get(); }
    engine::Camera* CameraView() const { return cameraView.Get(); }
    engine::Transform* PlayerSpotTransform() const;
    splice::PlayerSpot* PlayerSpot() const { return playerSpot.Get(); }
    splice::Dummy* Dummy() const { return dummy.Get(); }
    DummyAbilityScreen* AbilityScreen() const { return abilityScreen.Get(); }
    bool UseAbilityScreen() const { return useAbilityScreen; }

protected:
    void Setup() override;

private:
    bool laboratoryOff_ = false;
};

}  // namespace splice
