/*
 * Picks the folder for the program's data, creates it and tests that it can be written to.
 * ChooseDataFolderPath only works out a path from the argument and the environment;
 * ResolveDataFolder does the disk work on it. Each failure ends with a message in `error` and
 * `writable` left unset by this code, while the path, once known, stays filled in.
 */
#include "engine/storage/DataFolder.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kAppFolderName = "splice-sprint";

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    // An empty HOME is treated like a missing one; otherwise the data path would turn out relative
    // to the current folder.
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
    // No HOME (a bare service environment): fall back to the account's home from the user table.
    if (const passwd* entry = getpwuid(getuid());
        entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] != '\0') {
        return entry->pw_dir;
    }
    return {};
}

// Empty when a file can be created and removed in `folder`, otherwise why not.
std::string ProbeWritable(const std::filesystem::path& folder) {
    // The process id keeps two processes that probe the same folder from removing each other's
    // file.
    const std::filesystem::path probe = folder / fmt::format(".write-probe-{}", getpid());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return fmt::format("cannot create a file in {}: {}", folder.string(), ErrnoText(errno));
    }
    ::close(fd);
    if (::unlink(probe.c_str()) != 0) {
        return fmt::format("cannot remove {}: {}", probe.string(), ErrnoText(errno));
    }
    return {};
}

}  // namespace

// The first usable source wins: the explicit folder exactly as given, then XDG_DATA_HOME, then the
// home folder. The app's folder name is added to the last two only. An empty result means that
// none was found.
std::filesystem::path ChooseDataFolderPath(const std::filesystem::path& explicitDir) {
    if (!explicitDir.empty()) {
        return explicitDir;
    }
    // Per the XDG base directory rules a relative XDG_DATA_HOME is invalid and ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] != '\0' && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / kAppFolderName;
    }
    const std::filesystem::path home = HomeFolder();
    if (home.empty()) {
        return {};
    }
    return home / ".local" / "share" / kAppFolderName;
}

DataFolder ResolveDataFolder(const std::filesystem::path& explicitDir) {
    DataFolder result;
    const std::filesystem::path chosen = ChooseDataFolderPath(explicitDir);
    if (chosen.empty()) {
        result.error = "no data folder: neither --data-dir, XDG_DATA_HOME nor HOME is set";
        return result;
    }
    std::error_code ec;
    // A relative folder is fixed to the current directory now, so a later change of directory does
    // not move it. Normalizing works on the text alone: "/srv/a/../data" becomes "/srv/data".
    std::filesystem::path absolute = std::filesystem::absolute(chosen, ec);
    result.path = ec ? chosen.lexically_normal() : absolute.lexically_normal();

    // A folder that already exists is not an error here.
    std::filesystem::create_directories(result.path, ec);
    if (ec) {
        result.error =
            fmt::format("cannot create data folder {}: {}", result.path.string(), ec.message());
        return result;
    }
    if (!std::filesystem::is_directory(result.path, ec)) {
        result.error = fmt::format("data folder {} is not a folder", result.path.string());
        return result;
    }
    // Creating a real file also catches what permission bits do not show, such as a read-only file
    // system.
    result.error = ProbeWritable(result.path);
    result.writable = result.error.empty();
    return result;
}

}  // namespace engine
