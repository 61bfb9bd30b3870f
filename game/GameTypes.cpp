/*
 * Fills the global TypeRegistry with the component and asset types that game content may name.
 * RegisterGameTypes() is the single entry point: it runs once, passes one registry to the local
 * group functions, then calls the subsystem registrars declared in PartTypes.hpp. The local groups
 * cover engine, flow, data, dummy, audio and interface types. Each entry pairs a C++ class with a
 * literal name and is registered either as a component, which sits on a game object, or as a data
 * asset.
 */
#include "game/GameTypes.hpp"

#include "game/PartTypes.hpp"

#include "engine/anim/RegisterAnimationTypes.hpp"
#include "engine/assets/TypeRegistry.hpp"
#include "engine/audio/AudioTypes.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/pool/ObjectPoolAsset.hpp"
#include "engine/render/RegisterRenderTypes.hpp"
#include "engine/ui/UiTypes.hpp"
#include "game/UI/TemplateScreen.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/SoundSet.hpp"
#include "game/audio/VibrationInitiator.hpp"
#include "game/data/Database.hpp"
#include "game/data/DatabaseCollection.hpp"
#include "game/data/IngredientData.hpp"
#include "game/data/IngredientLoot.hpp"
#include "game/data/IngredientsDatabase.hpp"
#include "game/data/LevelsDatabase.hpp"
#include "game/data/MorphsDatabase.hpp"
#include "game/data/ParticlePoolData.hpp"
#include "game/data/PoolFx.hpp"
#include "game/data/SceneObjectPool.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/DummyAnimator.hpp"
#include "game/dummy/DummyCreator.hpp"
#include "game/dummy/DummyTrousers.hpp"
#include "game/dummy/Eye.hpp"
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
#include "game/flow/CommandInvoker.hpp"
#include "game/flow/GameInit.hpp"
#include "game/flow/LaunchTimer.hpp"
#include "game/flow/Level.hpp"
#include "game/flow/LevelData.hpp"
#include "game/flow/LevelSystem.hpp"
#include "game/flow/Runtime.hpp"
#include "game/laboratory/CameraController.hpp"
#include "game/laboratory/InputHandler.hpp"
#include "game/publisher/OrvelApp.hpp"

namespace splice {

namespace {

// The first three calls take no registry argument. Audio and interface types of the engine are not
// here: RegisterAudioGameTypes() and RegisterUiGameTypes() bring them in next to the game types
// that go with them.
void RegisterEngineTypes(engine::TypeRegistry& types) {
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterAnimationTypes();
    // The content name is shorter than the class name: documents say "ObjectPool", not
    // "ObjectPoolAsset".
    types.RegisterAsset<engine::ObjectPoolAsset>("ObjectPool");
}

// The grouping is only for reading, as every group writes to the same registry: Eye comes from
// game/dummy and CameraController from game/laboratory.
void RegisterFlowTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<Runtime>("Runtime");
    types.RegisterComponent<CommandInvoker>("CommandInvoker");
    types.RegisterComponent<GameInit>("GameInit");
    types.RegisterComponent<LaunchTimer>("LaunchTimer");
    types.RegisterComponent<Eye>("Eye");
    types.RegisterComponent<CameraController>("CameraController");
    types.RegisterComponent<LevelSystem>("LevelSystem");
    types.RegisterComponent<Level>("Level");
    // Level and LevelData differ in kind as well as name: the first is a component, the second an
    // asset, so each needs its own Register call.
    types.RegisterAsset<LevelData>("LevelData");
}

// Database is a component, while DatabaseCollection and the ingredient, morph and level databases
// are assets.
void RegisterDataTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<Database>("Database");
    types.RegisterAsset<DatabaseCollection>("DatabaseCollection");
    types.RegisterAsset<IngredientsDatabase>("IngredientsDatabase");
    types.RegisterAsset<MorphsDatabase>("MorphsDatabase");
    types.RegisterAsset<LevelsDatabase>("LevelsDatabase");
    types.RegisterAsset<IngredientData>("IngredientData");
    types.RegisterComponent<IngredientLoot>("IngredientLoot");
    types.RegisterComponent<SceneObjectPool>("SceneObjectPool");
    types.RegisterComponent<PoolFx>("PoolFx");
    types.RegisterAsset<ParticlePoolData>("ParticlePoolData");
}

// Data assets come first, then the components.
void RegisterDummyTypes(engine::TypeRegistry& types) {
    types.RegisterAsset<MorphData>("MorphData");
    types.RegisterAsset<PropertyData>("PropertyData");
    types.RegisterAsset<SpeedUpgradeData>("SpeedUpgradeData");
    types.RegisterAsset<WallSpeedUpgradeData>("WallSpeedUpgradeData");
    types.RegisterAsset<FlySpeedUpgradeData>("FlySpeedUpgradeData");
    // This name has no "Data" ending, unlike the other upgrade assets around it.
    types.RegisterAsset<SwimSpeedUpgrade>("SwimSpeedUpgrade");
    // The literal is the content name, "Uprade" included, so respelling it here means respelling
    // it in the content as well.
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

// Registers the engine's audio types along with the game's, so callers need no separate engine
// call for them.
void RegisterAudioGameTypes(engine::TypeRegistry& types) {
    engine::RegisterAudioTypes();
    types.RegisterComponent<AudioManager>("AudioManager");
    types.RegisterAsset<SoundSet>("SoundSet");
    types.RegisterComponent<VibrationInitiator>("VibrationInitiator");
}

// Reaches the engine's interface components, such as RectTransform and Button, through
// RegisterUiTypes(), which fetches the global registry itself.
void RegisterUiGameTypes(engine::TypeRegistry& types) {
    engine::RegisterUiTypes();
    types.RegisterComponent<UIScreens>("UIScreens");
    types.RegisterComponent<TemplateScreen>("TemplateScreen");
    types.RegisterComponent<InputHandler>("InputHandler");
}

}  // namespace

void RegisterGameTypes() {
    // A plain bool without locking, so the first call should finish before another thread can make
    // one. Later calls return at the test below, which lets several entry points call this freely.
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the work starts, so a call made from inside one of the registrars would return at
    // once instead of recursing.
    registered = true;
    // The same object RegisterUiTypes() looks up for itself, so engine and game names end up in
    // one registry.
    engine::TypeRegistry& types = engine::TypeRegistry::Global();
    RegisterEngineTypes(types);
    RegisterFlowTypes(types);
    RegisterDataTypes(types);
    RegisterDummyTypes(types);
    RegisterAudioGameTypes(types);
    RegisterUiGameTypes(types);
    // Registered directly, as it belongs to none of the local groups.
    types.RegisterComponent<OrvelApp>("OrvelApp");
    // From here on each registrar is defined with its own subsystem. A new one needs a declaration
    // in PartTypes.hpp and a call in this list; without the call its types stay unknown to
    // content.
    RegisterFlaskTypes(types);
    RegisterCarouselTypes(types);
    RegisterInjectorTypes(types);
    RegisterLaboratoryScreenTypes(types);
    RegisterOverlayTypes(types);
    RegisterOfferTypes(types);
    RegisterLaboratoryFlowTypes(types);
    RegisterPathTypes(types);
    RegisterRacerTypes(types);
    RegisterCourseTypes(types);
    RegisterObstacleTypes(types);
    RegisterRaceDecorTypes(types);
    RegisterRaceFlowTypes(types);
    RegisterProgressTypes(types);
    RegisterFightTypes(types);
    RegisterFightContentTypes(types);
    RegisterRoadmapTypes(types);
    RegisterLootboxTypes(types);
    RegisterWidgetTypes(types);
    RegisterLocalizationTypes(types);
}

}  // namespace splice
