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
        Held,       // this run has the folder to itself
        Busy,       // another running game has it
        Unlockable  // no lock file can be made or opened (a folder this user may not write)
    };

    // Tries once and never waits.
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
