/*
 * Replaces files through a temporary neighbour and a rename, and clears up temporaries left by
 * interrupted runs. The order carries the guarantee: write, flush, close, rename, then flush the
 * folder. Errors travel up as text, with an empty string meaning success, and a failed step before
 * or at the rename removes the temporary file. Targets that are neither regular files nor folders
 * take a separate path that writes straight into them.
 */
#include "engine/storage/AtomicFile.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engine/storage/FileWriteHook.hpp"

namespace engine {
namespace {

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

// Shared by the writer and the cleanup, which must agree on the name: "save.dat" gives
// "save.dat.tmp-", and the writer adds its process id.
std::string TemporaryPrefix(const std::filesystem::path& target) {
    return target.filename().string() + ".tmp-";
}

// One write may take only part of the data: if 4 of 10 bytes go through, the loop goes on with the
// other 6. A call interrupted by a signal before writing anything is simply repeated.
std::string WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return ErrnoText(errno);
        }
        content.remove_prefix(static_cast<size_t>(written));
    }
    return {};
}

// Makes the rename itself durable. Best effort: some file systems refuse fsync on folders.
void SyncFolder(const std::filesystem::path& folder) {
    // A target given as a bare file name has an empty parent path, which means the current folder.
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes `content` to an open file (flushed to the device when `sync`) and closes it: empty,
// or what went wrong.
std::string WriteAndClose(int fd, std::string_view content, bool sync) {
    // A simulated error takes the place of the write, but the descriptor is still closed below.
    const int simulated = SimulatedWriteError();
    std::string error = simulated != 0 ? ErrnoText(simulated) : WriteAll(fd, content);
    // The data must reach the device before the rename does, or a power loss could leave the new
    // name on an incomplete file.
    if (sync && error.empty() && ::fsync(fd) != 0) {
        error = ErrnoText(errno);
    }
    // Closing can report a write error that came late. An earlier error is kept, as it is nearer
    // to the cause.
    if (::close(fd) != 0 && error.empty()) {
        error = ErrnoText(errno);
    }
    return error;
}

// Writes into an existing file that is not a regular one (a device, a pipe), as it stands.
std::string WriteInPlace(const std::filesystem::path& target, std::string_view content) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return fmt::format("cannot open {}: {}", target.string(), ErrnoText(errno));
    }
    // No flush here, because fsync fails on pipes and many devices.
    const std::string error = WriteAndClose(fd, content, false);
    if (!error.empty()) {
        return fmt::format("cannot write {}: {}", target.string(), error);
    }
    NotifyFileWritten(target);
    return {};
}

}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view content) {
    std::error_code statusError;
    const std::filesystem::file_status status = std::filesystem::status(target, statusError);
    // The status follows symbolic links, so a link to a device is written in place as well. A
    // folder is let through to the rename, which fails and reports it.
    if (!statusError && std::filesystem::exists(status) &&
        !std::filesystem::is_regular_file(status) && !std::filesystem::is_directory(status)) {
        return WriteInPlace(target, content);
    }
    const std::filesystem::path folder = target.parent_path();
    // It has to be in the target's own folder because a rename cannot cross file systems.
    const std::filesystem::path temporary =
        folder / fmt::format("{}{}", TemporaryPrefix(target), getpid());

    // O_TRUNC empties a leftover from an earlier process that had the same id.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fmt::format("cannot create {}: {}", temporary.string(), ErrnoText(errno));
    }
    const std::string error = WriteAndClose(fd, content, true);
    if (!error.empty()) {
        ::unlink(temporary.c_str());
        return fmt::format("cannot write {}: {}", temporary.string(), error);
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        // Saved first, since the unlink may overwrite errno.
        const int renameError = errno;
        ::unlink(temporary.c_str());
        return fmt::format("cannot rename {} to {}: {}", temporary.string(), target.string(),
                           ErrnoText(renameError));
    }
    SyncFolder(folder);
    NotifyFileWritten(target);
    return {};
}

int RemoveStaleTemporaryFiles(const std::filesystem::path& target) {
    const std::string prefix = TemporaryPrefix(target);
    const std::filesystem::path folder =
        target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // A folder that cannot be listed, such as one not created yet, counts as nothing to remove.
    if (ec) {
        return 0;
    }
    int removed = 0;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) {
            break;
        }
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        std::error_code typeEc;
        // Looks at a link itself and not at what it points to, so a matching link is removed and
        // its destination stays.
        const auto status = it->symlink_status(typeEc);
        if (typeEc || std::filesystem::is_directory(status)) {
            continue;
        }
        std::error_code removeEc;
        // True only when a file was really deleted, so failures are passed over and not counted.
        if (std::filesystem::remove(it->path(), removeEc)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace engine
