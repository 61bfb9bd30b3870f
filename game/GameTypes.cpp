#include "game/GameTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "engine/audio/AudioTypes.hpp"
#include "engine/pool/ObjectPoolAsset.hpp"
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
#include "game/dummy/MorphData.hpp"
#include "game/dummy/PropertyData.hpp"
#include "game/dummy/UpgradesData.hpp"
#include "game/flow/CommandInvoker.hpp"
#include "game/flow/Level.hpp"
#include "game/flow/LevelData.hpp"
#include "game/flow/LevelSystem.hpp"
#include "game/flow/Runtime.hpp"
#include "game/laboratory/InputHandler.hpp"
#include "game/publisher/OrvelApp.hpp"

namespace splice {

namespace {

void RegisterEngineTypes(engine::TypeRegistry &types) {
  types.RegisterAsset<engine::ObjectPoolAsset>("ObjectPool");
}

void RegisterFlowTypes(engine::TypeRegistry &types) {
  types.RegisterComponent<Runtime>("Runtime");
  types.RegisterComponent<CommandInvoker>("CommandInvoker");
  types.RegisterComponent<LevelSystem>("LevelSystem");
  types.RegisterComponent<Level>("Level");
  types.RegisterAsset<LevelData>("LevelData");
}

void RegisterDataTypes(engine::TypeRegistry &types) {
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

void RegisterDummyTypes(engine::TypeRegistry &types) {
  types.RegisterAsset<MorphData>("MorphData");
  types.RegisterAsset<PropertyData>("PropertyData");
  types.RegisterAsset<SpeedUpgradeData>("SpeedUpgradeData");
  types.RegisterAsset<WallSpeedUpgradeData>("WallSpeedUpgradeData");
  types.RegisterAsset<FlySpeedUpgradeData>("FlySpeedUpgradeData");
  types.RegisterAsset<SwimSpeedUpgrade>("SwimSpeedUpgrade");
  types.RegisterAsset<HitStrengthUpradeData>("HitStrengthUpradeData");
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
    RegisterEngineTypes(types);
    RegisterFlowTypes(types);
    RegisterDataTypes(types);
    RegisterDummyTypes(types);
    RegisterAudioGameTypes(types);
    types.RegisterComponent<OrvelApp>("OrvelApp");
    RegisterUiGameTypes(types);
}

}  // namespace splice
