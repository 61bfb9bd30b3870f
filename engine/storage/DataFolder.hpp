#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Where the game keeps its files between runs.
struct DataFolder {
    std::filesystem::path path;  // empty when no folder could be chosen at all
    bool writable = false;
    std::string error;  // why the folder is missing or cannot be written; empty when writable
};

// The folder to use, without touching the disk: `explicitDir` (from --data-dir) when not empty,
// else $XDG_DATA_HOME/splice-sprint when XDG_DATA_HOME is set and absolute, else
// $HOME/.local/share/splice-sprint. Empty when none of these is available.
std::filesystem::path ChooseDataFolderPath(const std::filesystem::path& explicitDir = {});

// Chooses the folder, creates it (and its parents) if missing and checks that a file can be
// created in it. Never throws; problems are described in the result's `error`.
DataFolder ResolveDataFolder(const std::filesystem::path& explicitDir = {});

}  // namespace engine
