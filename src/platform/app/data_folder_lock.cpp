#include "platform/app/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/log/log.h"

namespace gw {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : file_(folder / "lock") {
    fd_ = open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file left by an earlier run serves even where this user may not write.
    if (fd_ < 0) fd_ = open(file_.c_str(), O_RDONLY | O_CLOEXEC);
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
