/*
 * Keeps key-text pairs in memory and mirrors changes to one JSON file. Opening sets the path and
 * the persistence flag first, then Load reads the file and either adopts its entries, salvages the
 * readable ones, or starts empty. The mutators change the map and then call Write, which replaces
 * the whole file. The persistence flag is the shared switch: a failure that makes writing
 * impossible or risky for existing data clears it through StopPersisting, and from then on the
 * store works from memory until another one is opened.
 */
#include "engine/storage/KeyValueStore.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/storage/AtomicFile.hpp"

namespace engine {
namespace {

// Far more than a handful of keys needs; a bigger file is not ours and is not read into memory.
constexpr off_t kMaxFileBytes = 16 * 1024 * 1024;

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

// Load picks its recovery from this: Missing means an empty store, TooBig moves the file aside,
// and Failed leaves it where it is.
enum class ReadStatus { Ok, Missing, TooBig, Failed };

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    std::string text;   // the content when Ok
    std::string error;  // what went wrong when TooBig or Failed
};

ReadResult ReadWholeFile(const std::filesystem::path& path) {
    ReadResult result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means a parent in the path is not a folder, so the file cannot exist; both codes
        // count as a first run, not as an error.
        if (errno == ENOENT || errno == ENOTDIR) {
            result.status = ReadStatus::Missing;
        } else {
            result.status = ReadStatus::Failed;
            result.error = ErrnoText(errno);
        }
        return result;
    }
    struct stat info {};
    // The size is checked before the first read, so an oversized file never fills memory.
    if (::fstat(fd, &info) == 0 && info.st_size > kMaxFileBytes) {
        result.status = ReadStatus::TooBig;
        result.error = fmt::format("the file is {} bytes, more than the {} a store may hold",
                                   info.st_size, kMaxFileBytes);
        ::close(fd);
        return result;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal can interrupt read before any byte arrives; that is not a failure, so the read
        // is repeated.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.status = ReadStatus::Failed;
            result.error = ErrnoText(errno);
            break;
        }
        if (got == 0) {
            break;
        }
        // A read may return fewer bytes than asked for, so pieces are appended until read returns
        // 0 at the end of the file.
        result.text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return result;
}

// "prefs.json.corrupt-20240131-235959", with "-2", "-3", ... appended when a file of that name
// already exists, so that a second corruption within the same second keeps the first copy.
// The wall clock is read here only to name the file for the person who finds it.
std::filesystem::path UniqueCorruptPath(const std::filesystem::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = fmt::format("{}.corrupt-{}", file.string(), stamp);
    std::filesystem::path candidate = base;
    for (int suffix = 2;; ++suffix) {
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link also counts as a taken name and
        // the next suffix is tried.
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) {
            return candidate;
        }
        candidate = fmt::format("{}-{}", base, suffix);
    }
}

}  // namespace

// The path and the flag must be set before Load, whose recovery steps rename or rewrite the file
// only while the store is persistent.
KeyValueStore KeyValueStore::Open(const std::filesystem::path& folder) {
    KeyValueStore store;
    store.filePath_ = folder / kFileName;
    store.persistent_ = true;
    RemoveStaleTemporaryFiles(store.filePath_);
    store.Load();
    return store;
}

KeyValueStore KeyValueStore::Open(const DataFolder& folder) {
    if (folder.path.empty()) {
        Log::Error("{0}. Progress is kept in memory for this run only.", folder.error);
        return InMemory();
    }
    if (folder.writable) {
        return Open(folder.path);
    }
    // Still read what an earlier run saved; it is never overwritten.
    KeyValueStore store;
    store.filePath_ = folder.path / kFileName;
    // StopPersisting does nothing on a store that is not persistent, so the flag is raised first
    // to get the error logged once. It is cleared again before Load, which then only reads.
    store.persistent_ = true;
    store.StopPersisting(folder.error);
    store.Load();
    return store;
}

KeyValueStore KeyValueStore::InMemory() {
    return KeyValueStore();
}

// Fills the entries from the file. On each path that cannot use the content the map stays empty,
// and the file is either moved aside or protected from later writes.
void KeyValueStore::Load() {
    const ReadResult read = ReadWholeFile(filePath_);
    switch (read.status) {
        case ReadStatus::Missing:
            return;
        case ReadStatus::Failed:
            // Unreadable but maybe intact (permissions, I/O error): never replace it.
            if (persistent_) {
                StopPersisting(
                    fmt::format("Cannot read {0}: {1}; starting from defaults and "
                                "leaving the file as it is",
                                filePath_.string(), read.error));
            } else {
                Log::Warning("Cannot read {0}: {1}; starting from defaults.", filePath_.string(),
                             read.error);
            }
            return;
        case ReadStatus::TooBig:
            MoveAsideUnreadable(read.error);
            return;
        case ReadStatus::Ok:
            break;
    }
    PrefsParseResult parsed = ParsePrefsText(read.text);
    // Without this test an unreadable file would look like a valid empty store, and the next
    // change would overwrite it.
    if (!parsed.error.empty()) {
        MoveAsideUnreadable(parsed.error);
    } else if (!parsed.badEntries.empty()) {
        SaveSalvaged(read.text, parsed);
    } else {
        entries_ = std::move(parsed.entries);
    }
}

// After a successful rename the store stays persistent, so the next write creates a fresh file
// under the normal name.
void KeyValueStore::MoveAsideUnreadable(const std::string& problem) {
    if (!persistent_) {
        Log::Warning("Cannot read {0}: {1}; starting from defaults.", filePath_.string(), problem);
        return;
    }
    const std::filesystem::path aside = UniqueCorruptPath(filePath_);
    if (std::rename(filePath_.c_str(), aside.c_str()) != 0) {
        // errno is saved at once because the logging below may change it.
        const int renameError = errno;
        Log::Warning("Cannot read {0}: {1}; starting from defaults.", filePath_.string(), problem);
        // The unreadable file still has the store's name, so writing must stop or the next change
        // would destroy it.
        StopPersisting(fmt::format("Cannot move {0} aside to {1}: {2}", filePath_.string(),
                                   aside.string(), ErrnoText(renameError)));
        return;
    }
    Log::Warning("Cannot read {0}: {1}; moved it aside to {2} and starting from defaults.",
                 filePath_.string(), problem, aside.string());
}

// Keeps every readable entry (losing a whole save over one bad value would hurt the player more
// than the bad value itself), and keeps the original bytes beside the store for inspection.
void KeyValueStore::SaveSalvaged(const std::string& originalText, const PrefsParseResult& parsed) {
    // The entries are adopted before the persistence check, so a read-only folder still yields its
    // readable values.
    entries_ = parsed.entries;
    const std::string dropped = fmt::format("{}", fmt::join(parsed.badEntries, ", "));
    if (!persistent_) {
        Log::Warning("{0}: dropped entries whose value is not a text: {1}; kept {2} readable.",
                     filePath_.string(), dropped, entries_.size());
        return;
    }
    const std::filesystem::path aside = UniqueCorruptPath(filePath_);
    // Copy first, then replace: a kill in between leaves the original file in place.
    const std::string copyError = WriteFileAtomically(aside, originalText);
    if (!copyError.empty()) {
        Log::Warning("{0}: dropped entries whose value is not a text: {1}; kept {2} readable.",
                     filePath_.string(), dropped, entries_.size());
        // Without a copy the original file is the only record of the dropped values, so it must
        // not be replaced.
        StopPersisting(
            fmt::format("Cannot keep a copy of {0}: {1}", filePath_.string(), copyError));
        return;
    }
    Log::Warning(
        "{0}: dropped entries whose value is not a text: {1}; kept {2} readable. The original "
        "file is saved as {3}.",
        filePath_.string(), dropped, entries_.size(), aside.string());
    // Rewrites the file with only the kept entries, so the next run does not salvage the same file
    // again.
    Write();
}

// The early return limits the store to one error, however many writes are attempted afterwards.
void KeyValueStore::StopPersisting(const std::string& reason) {
    if (!persistent_) {
        return;
    }
    persistent_ = false;
    Log::Error("{0}. Progress is kept in memory for this run only.", reason);
}

// Saves the full map. The first failure ends persistence for this store, so later calls return
// false without trying the disk again.
bool KeyValueStore::Write() {
    if (!persistent_) {
        return false;
    }
    const std::string error = WriteFileAtomically(filePath_, FormatPrefsText(entries_));
    if (!error.empty()) {
        StopPersisting(fmt::format("Cannot save to {0}: {1}", filePath_.string(), error));
        return false;
    }
    return true;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

std::optional<std::string> KeyValueStore::GetString(std::string_view key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? std::string(fallback) : it->second;
}

// True means the text was accepted into memory, not that it reached the disk: the result of Write
// is ignored here, and IsPersistent tells whether saving still works. Setting the text a key
// already has returns early and costs no write.
bool KeyValueStore::SetString(std::string_view key, std::string_view text) {
    // Both are checked before the map changes, because one invalid text in it would make
    // FormatPrefsText throw on each later write.
    if (!IsStorableText(key) || !IsStorableText(text)) {
        Log::Error("Cannot store the text for key {0}: the key or the text is not valid UTF-8",
                   QuoteForLog(key));
        return false;
    }
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (it->second == text) {
            return true;
        }
        it->second.assign(text);
    } else {
        entries_.emplace(std::string(key), std::string(text));
    }
    Write();
    return true;
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        return;
    }
    entries_.erase(it);
    Write();
}

// Clearing keeps the file and writes an empty JSON object to it; an already empty store skips the
// write.
void KeyValueStore::DeleteAll() {
    if (entries_.empty()) {
        return;
    }
    entries_.clear();
    Write();
}

// Unlike the mutators, this writes even when nothing has changed.
bool KeyValueStore::Save() {
    return Write();
}

}  // namespace engine
