#include "platform/app/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/log/log.h"

namespace gw {
namespace {

// The lock file itself, never what a link in its place leads to; ELOOP when a link is there.
int OpenLockFile(const std::filesystem::path& file) {
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno == ELOOP) return fd;
    // A lock file left by an earlier run serves even where this user may not write.
    return open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

// Replaces a symbolic link in the lock file's place by a lock file, and opens that. Games that
// find the link at once take turns on the folder, so the later one finds the lock file the
// first made and never removes it; only a link is ever removed.
int ReplaceLinkByLockFile(const std::filesystem::path& folder, const std::filesystem::path& file) {
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return -1;
    int fd = -1;
    if (flock(dir, LOCK_EX) == 0) {
        fd = OpenLockFile(file);
        if (fd < 0 && errno == ELOOP && unlink(file.c_str()) == 0) {
            Log::Warning("the data folder's lock " + file.string() +
                         " was a symbolic link; replaced it by a lock file");
            fd = OpenLockFile(file);
        }
    }
    const int error = errno;
    close(dir);  // closing drops the turn
    errno = error;
    return fd;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : file_(folder / "lock") {
    fd_ = OpenLockFile(file_);
    // A link followed would lock whatever it leads to, or nothing where it leads nowhere, and
    // two games would run on one store.
    if (fd_ < 0 && errno == ELOOP) {
        fd_ = ReplaceLinkByLockFile(folder, file_);
        if (fd_ < 0) {
            Log::Error("cannot lock the data folder: " + file_.string() +
                       " is a symbolic link and cannot be replaced: " + std::strerror(errno));
            state_ = State::Linked;
            return;
        }
    }
    if (fd_ < 0) {
        Log::Warning("cannot lock the data folder: " + file_.string() + ": " +
                     std::strerror(errno));
        return;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    const int error = errno;
    close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) {
        state_ = State::Busy;
        return;
    }
    Log::Warning("cannot lock the data folder: " + file_.string() + ": " + std::strerror(error));
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_);  // closing drops the lock
}

}  // namespace gw
