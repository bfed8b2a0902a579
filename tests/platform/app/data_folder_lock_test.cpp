#include "platform/app/data_folder_lock.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace gw {
namespace {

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

}  // namespace
}  // namespace gw
