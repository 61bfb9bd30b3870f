#include "game/GameTypes.hpp"

#include "engine/anim/RegisterAnimationTypes.hpp"
#include "engine/assets/TypeRegistry.hpp"
#include "engine/audio/AudioTypes.hpp"
#include "engine/render/RegisterRenderTypes.hpp"
#include "engine/ui/UiTypes.hpp"
#include "game/UI/TemplateScreen.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/SoundSet.hpp"
#include "game/audio/VibrationInitiator.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/DummyAnimator.hpp"
#include "game/dummy/DummyCreator.hpp"
#include "game/dummy/DummyTrousers.hpp"
#include "game/dummy/MorphAnimation.hpp"
#include "game/dummy/MorphAttach.hpp"
#include "game/dummy/MorphBind.hpp"
#include "game/dummy/MorphBlendShapes.hpp"
#include "game/dummy/MorphData.hpp"
#include "game/dummy/MorphObject.hpp"
#include "game/dummy/MorphPhysic.hpp"
#include "game/dummy/MorphRender.hpp"
#include "game/dummy/MorphScale.hpp"
#include "game/dummy/MorphSocket.hpp"
#include "game/dummy/MorphSystem.hpp"
#include "game/dummy/PropertyData.hpp"
#include "game/dummy/UpgradesData.hpp"
#include "game/dummy/procedural/DummyRestPose.hpp"
#include "game/dummy/procedural/MorphSkin.hpp"
#include "game/laboratory/InputHandler.hpp"
#include "game/publisher/OrvelApp.hpp"

namespace splice {

namespace {

void RegisterDummyTypes(engine::TypeRegistry& types) {
    types.RegisterAsset<MorphData>("MorphData");
    types.RegisterAsset<PropertyData>("PropertyData");
    types.RegisterAsset<SpeedUpgradeData>("SpeedUpgradeData");
    types.RegisterAsset<WallSpeedUpgradeData>("WallSpeedUpgradeData");
    types.RegisterAsset<FlySpeedUpgradeData>("FlySpeedUpgradeData");
    types.RegisterAsset<SwimSpeedUpgrade>("SwimSpeedUpgrade");
    types.RegisterAsset<HitStrengthUpradeData>("HitStrengthUpradeData");
    types.RegisterComponent<MorphSystem>("MorphSystem");
    types.RegisterComponent<Dummy>("Dummy");
    types.RegisterComponent<MorphObject>("MorphObject");
    types.RegisterComponent<MorphSocket>("MorphSocket");
    types.RegisterComponent<MorphBlendShapes>("MorphBlendShapes");
    types.RegisterComponent<MorphScale>("MorphScale");
    types.RegisterComponent<MorphRender>("MorphRender");
    types.RegisterComponent<MorphPhysic>("MorphPhysic");
    types.RegisterComponent<MorphAttach>("MorphAttach");
    types.RegisterComponent<MorphBind>("MorphBind");
    types.RegisterComponent<MorphAnimation>("MorphAnimation");
    types.RegisterComponent<DummyAnimator>("DummyAnimator");
    types.RegisterComponent<DummyCreator>("DummyCreator");
    types.RegisterComponent<DummyTrousers>("DummyTrousers");
    types.RegisterComponent<DummyRestPose>("DummyRestPose");
    types.RegisterComponent<MorphSkin>("MorphSkin");
}

void RegisterAudioGameTypes(engine::TypeRegistry& types) {
    engine::RegisterAudioTypes();
    types.RegisterComponent<AudioManager>("AudioManager");
    types.RegisterAsset<SoundSet>("SoundSet");
    types.RegisterComponent<VibrationInitiator>("VibrationInitiator");
}

void RegisterUiGameTypes(engine::TypeRegistry& types) {
    engine::RegisterUiTypes();
    types.RegisterComponent<UIScreens>("UIScreens");
    types.RegisterComponent<TemplateScreen>("TemplateScreen");
    types.RegisterComponent<InputHandler>("InputHandler");
}

}  // namespace

void RegisterGameTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    engine::TypeRegistry& types = engine::TypeRegistry::Global();
    engine::RegisterRenderTypes();
    engine::RegisterAnimationTypes();
    RegisterDummyTypes(types);
    RegisterAudioGameTypes(types);
    types.RegisterComponent<OrvelApp>("OrvelApp");
    RegisterUiGameTypes(types);
}

}  // namespace splice
