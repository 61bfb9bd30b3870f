/*
 * Makes the audio types known to content by name, and fills the database's clips with their sample
 * data.
 */
#include "engine/audio/AudioTypes.hpp"

#include <string>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentReport.hpp"
#include "engine/assets/TypeRegistry.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"

namespace engine {

void RegisterAudioTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.RegisterComponent<AudioSource>("AudioSource");
    registry.RegisterComponent<AudioListener>("AudioListener");
    registry.RegisterAsset<AudioClip>("AudioClip");
}

void LoadAudioClips(AssetDatabase& database, const std::filesystem::path& contentFolder,
                    ContentReport& report) {
    // Set before the loop, because clip files are looked up under this root.
    AudioClip::SetContentFolder(contentFolder);
    for (AudioClip* clip : database.FindAll<AudioClip>()) {
        if (clip->file().empty() && clip->isLoaded()) {
            continue;  // made in code
        }
        std::string error;
        // A clip that fails is reported and the loop goes on, so one bad file does not hide the
        // errors of the others.
        if (!clip->Load(&error)) {
            report.Add(contentFolder.string(), "", error);
        }
    }
}

}  // namespace engine
