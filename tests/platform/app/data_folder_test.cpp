/*
 * Checks where the data folder is placed and how it is created. The placement test swaps
 * XDG_DATA_HOME and HOME for each case and restores them afterwards, so cases do not affect one
 * another. The creation tests work inside temporary folders and read the captured log.
 */
#include "platform/app/data_folder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

#include "support/temp_folder.h"
#include "platform/log/log.h"

namespace gw {
namespace {

// Sets or clears an environment variable for the life of the object, then restores it.
class ScopedEnv {
  public:
    // The old value is copied into a string because the pointer from getenv may stop being valid
    // once the variable is changed.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }

  private:
    void Apply(const std::optional<std::string>& value) {
        // An empty string sets the variable to empty, while nullopt removes it; the cases below
        // need both.
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

// The home folder from the user database, which does not depend on HOME.
std::string PasswdHome() {
    return getpwuid(getuid())->pw_dir;
}

struct FolderCase {
    const char* description;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected;
};

TEST(DefaultDataFolderTest, FollowsXdgRulesWithHomeFallback) {
    const FolderCase cases[] = {
        {"absolute XDG_DATA_HOME wins", "/srv/data", "/home/ann", "/srv/data/groundwork"},
        {"relative XDG_DATA_HOME is ignored", "rel/data", "/home/ann",
         "/home/ann/.local/share/groundwork"},
        {"empty XDG_DATA_HOME is ignored", "", "/home/ann", "/home/ann/.local/share/groundwork"},
        {"unset XDG_DATA_HOME", std::nullopt, "/home/ann", "/home/ann/.local/share/groundwork"},
        {"unset HOME uses the user database", std::nullopt, std::nullopt,
         PasswdHome() + "/.local/share/groundwork"},
        {"relative HOME uses the user database", std::nullopt, "ann",
         PasswdHome() + "/.local/share/groundwork"},
    };
    for (const FolderCase& c : cases) {
        // Both overrides last for one round of the loop and are undone at its end, before the next
        // case reads the old values.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultDataFolder(), std::filesystem::path(c.expected)) << c.description;
    }
}

TEST(EnsureFolderTest, CreatesMissingParentsAndAcceptsAnExistingFolder) {
    test::TempFolder dir;
    const auto folder = dir / "a" / "b" / "groundwork";
    EXPECT_TRUE(EnsureFolder(folder));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(EnsureFolder(folder));
}

TEST(EnsureFolderTest, FileInTheWayFailsWithLogError) {
    test::TempFolder dir;
    const auto blocker = dir / "groundwork";
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // folders are tried.
    std::ofstream(blocker) << "not a folder";
    // Covers a file at the folder's own path and a file standing where a parent folder is needed.
    for (const auto& folder : {blocker, blocker / "inner"}) {
        ScopedLogCapture log;
        EXPECT_FALSE(EnsureFolder(folder)) << folder;
        // Must stop the test when nothing was logged, because back() on an empty list is
        // undefined.
        ASSERT_FALSE(log.Lines().empty()) << folder;
        EXPECT_EQ(log.Lines().back().level, LogLevel::Error);
        EXPECT_TRUE(log.Contains("cannot create data folder " + folder.string())) << folder;
    }
}

}  // namespace
}  // namespace gw
