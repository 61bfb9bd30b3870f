#pragma once

#include <filesystem>

namespace engine {

class AssetDatabase;
class ContentReport;

// Registers AudioSource, AudioListener and AudioClip with the type registry. Safe to call more
// than once.
void RegisterAudioTypes();

// Makes `contentFolder` the root of clip files and reads every AudioClip of the database,
// adding a content error for each file that is missing, outside the folder or not a WAV file
// the mixer can play.
void LoadAudioClips(AssetDatabase& database, const std::filesystem::path& contentFolder,
                    ContentReport& report);

}  // namespace engine
