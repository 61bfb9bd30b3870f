#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/DataFolder.hpp"
#include "engine/storage/PrefsFile.hpp"

namespace engine {

// The game's persistent key-value store: key -> text, kept in FOLDER/prefs.json.
//
// Every SetString / DeleteKey / DeleteAll that changes something rewrites the whole file at once
// and atomically (temporary file, fsync, rename), because a phone game can be killed at any moment
// and the store only ever holds a handful of short texts; a write costs one small file and two
// fsyncs (about 1 ms on an ext4 disk, 0.1 ms on tmpfs, for six keys), and the game writes only
// on player events, never per frame.
//
// A file that cannot be read is moved aside to prefs.json.corrupt-<time> with one warning, and the
// store starts from what could be salvaged (nothing, when the file is not a JSON object). A folder
// that cannot be written gives one error; from then on the store keeps its values in memory only.
// Not thread-safe: use it from the main thread.
class KeyValueStore {
public:
    static constexpr std::string_view kFileName = "prefs.json";

    // Loads FOLDER/prefs.json (a missing file is an empty store) and removes stale temporary files.
    static KeyValueStore Open(const std::filesystem::path& folder);
    // As above; a folder that is not writable reports its error once and keeps values in memory.
    static KeyValueStore Open(const DataFolder& folder);
    // Never touches the disk.
    static KeyValueStore InMemory();

    bool HasKey(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    const StoredTexts& Entries() const { return entries_; }

    // Stores `text` under `key` and writes the file. False (with an error naming the key) when the
    // key or text is not valid UTF-8; nothing is stored then.
    bool SetString(std::string_view key, std::string_view text);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the file now. False when the store keeps its values in memory only.
    bool Save();

    // False for the in-memory store and after the folder turned out not to be writable.
    bool IsPersistent() const { return persistent_; }
    // FOLDER/prefs.json; empty for the in-memory store.
    const std::filesystem::path& FilePath() const { return filePath_; }

private:
    KeyValueStore() = default;
    void Load();
    void MoveAsideUnreadable(const std::string& problem);
    void SaveSalvaged(const std::string& originalText, const PrefsParseResult& parsed);
    void StopPersisting(const std::string& reason);
    bool Write();

    StoredTexts entries_;
    std::filesystem::path filePath_;
    bool persistent_ = false;
};

}  // namespace engine
