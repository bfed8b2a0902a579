// The on-screen notice that progress is not being saved, over a real store that cannot save.

#include "platform/ui/save_notice.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/prefs/sqlite_prefs.h"
#include "platform/ui/text.h"
#include "support/store_lock.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// SaveNotice sits on the parent, which stays active, and not on the panel it shows. The panel
// starts inactive, so seeing it means the component turned it on.
constexpr const char* kNotice = R"({"objects": [
    {"name": "Notice", "components": [
        {"type": "SaveNotice", "fields": {"panel": "Notice/Panel", "label": "Notice/Panel/Text"}}],
     "children": [
        {"name": "Panel", "active": false, "children": [
            {"name": "Text", "components": [{"type": "Text"}]}]}]}]})";

class SaveNoticeTest : public ::testing::Test {
  protected:
    bool Shown() { return world->Object("Notice/Panel").activeSelf(); }
    std::string Said() { return world->Object("Notice/Panel/Text").GetComponent<Text>()->text; }
    // Called by the tests and not from SetUp, so that a test can first put something unusable at
    // the file's path. A failed ASSERT here leaves only Open, not the test that called it.
    void Open() {
        prefs = std::make_unique<SqlitePrefs>(file);
        world = std::make_unique<TestWorld>(prefs.get());
        ASSERT_TRUE(world->Load(kNotice));
        world->Step();
    }

    // Members are destroyed in reverse order: the world goes before the prefs it points to, and
    // the folder outlives both.
    TempFolder dir;
    std::filesystem::path file = dir / "prefs.db";
    std::unique_ptr<SqlitePrefs> prefs;
    std::unique_ptr<TestWorld> world;
};

TEST_F(SaveNoticeTest, ShowsWhileSavesFailAndGoesOnceTheRetryGetsThrough) {
    Open();
    EXPECT_FALSE(Shown());

    // Locked only after Open, so the store opens normally and it is the later save that fails.
    StoreWriteLock other(file);
    prefs->SetInt("Coins", 1550);
    world->Step();  // its save fails
    world->Step();  // and the notice says so
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Said(), "Progress is not being saved: cannot write " + file.string() +
                          ": database is locked");

    other.Release();
    world->Step(60);  // the next attempt, about a second later, succeeds
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(prefs->HasPendingChanges());
    // A second store reads the value from disk, which shows that it was written and not just held
    // in memory.
    EXPECT_EQ(SqlitePrefs(file).GetInt("Coins"), 1550);
}

TEST_F(SaveNoticeTest, ShowsFromTheFirstFrameWhenTheStoreCannotBeWritten) {
    // A directory at the file's path keeps the database from being opened there.
    std::filesystem::create_directory(file);
    Open();
    EXPECT_TRUE(Shown());
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(Said().rfind(
                  "Progress is not being saved: cannot open " + file.string() + " for writing", 0),
              0u)
        << Said();
}

TEST_F(SaveNoticeTest, TellsOfDamageFoundAtOpenForTheWholeRun) {
    { std::ofstream(file) << "not a database"; }
    // The stream's own braces have closed it by now, so the bad contents are on disk before the
    // store opens.
    Open();
    const std::string damage = "Saved progress was damaged: " + file.string() + " was damaged";
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Said().rfind(damage, 0), 0u) << Said();

    StoreWriteLock other(file);
    prefs->SetInt("Coins", 1550);
    // One frame for the save to fail and one for the notice to change its text.
    world->Step(2);
    EXPECT_EQ(Said().rfind("Progress is not being saved: ", 0), 0u) << "the graver news first";
    other.Release();
    world->Step(60);
    EXPECT_FALSE(prefs->HasPendingChanges());
    EXPECT_TRUE(Shown());
    // Once the save gets through, the damage message comes back instead of the panel closing.
    EXPECT_EQ(Said().rfind(damage, 0), 0u) << Said();
}

}  // namespace
}  // namespace gw::test
