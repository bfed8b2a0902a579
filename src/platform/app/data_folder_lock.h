#pragma once
// One running game per data folder. Two games on one folder would each write back what they
// read at start and lose the other's progress, so a game claims the folder for its whole run
// with an exclusive lock on a file in it; the system drops the claim when the process ends,
// however it ends.

#include <filesystem>

namespace gw {

class DataFolderLock {
  public:
    enum class State {
        Held,        // this run has the folder to itself
        Busy,        // another running game has it
        Unlockable,  // no lock file can be made or opened (a folder this user may not write)
        Linked       // a symbolic link is in the lock file's place and cannot be replaced
    };

    // Tries once and never waits for another game to end. The lock file is never reached
    // through a symbolic link: a link in its place is replaced by a lock file, or, where it
    // cannot be, the folder is Linked and the game must not start.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
    int fd_ = -1;
    State state_ = State::Unlockable;
};

}  // namespace gw
