#include "game/GameTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "engine/audio/AudioTypes.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/SoundSet.hpp"

namespace splice {

namespace {

void RegisterAudioGameTypes(engine::TypeRegistry& types) {
    engine::RegisterAudioTypes();
    types.RegisterComponent<AudioManager>("AudioManager");
    types.RegisterAsset<SoundSet>("SoundSet");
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
}

}  // namespace splice
