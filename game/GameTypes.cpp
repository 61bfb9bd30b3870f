#include "game/GameTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "engine/audio/AudioTypes.hpp"
#include "engine/ui/UiTypes.hpp"
#include "game/UI/TemplateScreen.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/SoundSet.hpp"
#include "game/audio/VibrationInitiator.hpp"
#include "game/laboratory/InputHandler.hpp"
#include "game/publisher/OrvelApp.hpp"

namespace splice {

namespace {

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
    RegisterAudioGameTypes(types);
    types.RegisterComponent<OrvelApp>("OrvelApp");
    RegisterUiGameTypes(types);
}

}  // namespace splice
