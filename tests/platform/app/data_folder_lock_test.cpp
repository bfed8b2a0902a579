#include "platform/app/data_folder_lock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/ordinary_user.h"
#include "support/temp_folder.h"

namespace gw {
namespace {

namespace fs = std::filesystem;
using State = DataFolderLock::State;

TEST(DataFolderLockTest, OneGameAtATimeHoldsAFolder) {
    test::TempFolder dir;
    {
        DataFolderLock first(dir.Path());
        EXPECT_EQ(first.state(), State::Held);
        // Locks of one file opened twice exclude each other, as two processes' do.
        EXPECT_EQ(DataFolderLock(dir.Path()).state(), State::Busy);
        test::TempFolder other;
        EXPECT_EQ(DataFolderLock(other.Path()).state(), State::Held);
    }
    EXPECT_EQ(DataFolderLock(dir.Path()).state(), State::Held) << "free once the first ends";
    EXPECT_EQ(DataFolderLock(dir / "missing").state(), State::Unlockable);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A symbolic link in the lock file's place, leading into another folder: followed, the lock
// would be taken on something else, or on nothing where the link leads nowhere, and two games
// would run on one store.
struct LinkedLock {
    const char* description;
    const char* target;  // in the other folder
    bool targetExists;   // a file the lock must leave as it is
};

const LinkedLock kLinkedLocks[] = {
    {"a link into a folder that does not exist", "missing/lock", false},
    {"a link to a file that does not exist", "lock", false},
    {"a link to another folder's file", "lock", true},
};

TEST(DataFolderLockTest, ALinkInTheLockFilesPlaceIsReplacedByALockFile) {
    for (const LinkedLock& c : kLinkedLocks) {
        SCOPED_TRACE(c.description);
        test::TempFolder dir;
        test::TempFolder other;
        const fs::path target = other / c.target;
        if (c.targetExists) std::ofstream(target) << "someone else's";
        fs::create_symlink(target, dir / "lock");
        {
            DataFolderLock first(dir.Path());
            EXPECT_EQ(first.state(), State::Held);
            EXPECT_EQ(DataFolderLock(dir.Path()).state(), State::Busy);
        }
        EXPECT_FALSE(fs::is_symlink(dir / "lock"));
        EXPECT_TRUE(fs::is_regular_file(dir / "lock"));
        EXPECT_EQ(fs::exists(target), c.targetExists);
        if (c.targetExists) {
            EXPECT_EQ(ReadFile(target), "someone else's");
        }
    }
}

// Where the link cannot be replaced the folder is not run unlocked: the game must not start.
TEST(DataFolderLockTest, ALinkThatCannotBeReplacedRefusesTheFolder) {
    test::TempFolder dir;
    fs::create_symlink("/nonexistent/lock", dir / "lock");
    const int code = test::RunAsOrdinaryUser(dir.Path(), [&]() -> int {
        fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
        return DataFolderLock(dir.Path()).state() == State::Linked ? 0 : 1;
    });
    if (code == test::kNoOrdinaryUser) GTEST_SKIP() << "cannot run as an ordinary user";
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(fs::is_symlink(dir / "lock"));
}

}  // namespace
}  // namespace gw
