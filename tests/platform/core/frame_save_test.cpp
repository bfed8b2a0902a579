// What the game writes during a frame is durable when the frame ends, so a run that is
// killed loses at most the frame it was in.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "platform/prefs/sqlite_prefs.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

TEST(FrameSaveTest, AKilledRunKeepsEveryFrameItFinished) {
    TempFolder dir;
    const std::filesystem::path file = dir / "prefs.db";
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        SqlitePrefs prefs(file);
        TestWorld world(&prefs);
        world.Step();
        prefs.SetInt("Coins", 1550);  // an award, written between two frames
        prefs.SetFloat("TruckSeconds0", 12.5f);
        world.Step();
        prefs.SetInt("Coins", 1600);  // the frame the kill interrupts
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    SqlitePrefs prefs(file);
    EXPECT_EQ(prefs.GetInt("Coins"), 1550);
    EXPECT_EQ(prefs.GetFloat("TruckSeconds0"), 12.5f);
}

}  // namespace
}  // namespace gw::test
