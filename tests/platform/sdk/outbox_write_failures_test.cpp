// Outboxes that cannot be written. A full disk fails every write for as long as it lasts,
// so each reason is logged once, and again after writing has worked in between.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/log/log.h"
#include "platform/sdk/json_lines.h"
#include "support/temp_folder.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// One way to make the outbox unwritable: take puts something else at the file's path, and reason
// is how the log line must go on after that path.
struct Unwritable {
    const char* description;
    std::function<void(const fs::path& file)> take;
    const char* reason;
};

// The two fail at different points. Linux lets /dev/full be opened and then fails writes to it,
// while a folder already fails at opening.
const Unwritable kUnwritables[] = {
    {"a full disk", [](const fs::path& file) { fs::create_symlink("/dev/full", file); },
     "cannot be written: No space left on device"},
    {"a folder in the outbox's place", [](const fs::path& file) { fs::create_directory(file); },
     "cannot be opened: Is a directory"},
};

// Counts lines, not matches: a line that holds the text twice adds one.
int LinesSaying(const ScopedLogCapture& log, const std::string& text) {
    int count = 0;
    for (const LogLine& line : log.Lines()) count += line.text.find(text) != std::string::npos;
    return count;
}

TEST(OutboxWriteFailures, EachReasonIsLoggedOnceUntilAWriteGetsThrough) {
    for (const Unwritable& c : kUnwritables) {
        SCOPED_TRACE(c.description);
        test::TempFolder folder;
        const fs::path file = folder / "analytics-outbox.jsonl";
        const std::string failure = "Outbox " + file.string() + " " + c.reason;
        ScopedLogCapture log;
        c.take(file);
        for (int i = 0; i < 100; ++i) EXPECT_FALSE(AppendJsonLine(file, {{"n", i}}));
        EXPECT_EQ(LinesSaying(log, failure), 1);

        // Removes the symlink itself, not the device it points to, or the empty folder, so the
        // next append can create a regular file.
        fs::remove(file);
        EXPECT_TRUE(AppendJsonLine(file, {{"n", 100}}));
        EXPECT_EQ(LinesSaying(log, "Outbox " + file.string() + " is written again"), 1);
        // A second success in a row must stay silent; the last check of the test counts "written
        // again" once.
        EXPECT_TRUE(AppendJsonLine(file, {{"n", 101}}));

        fs::remove(file);
        c.take(file);
        EXPECT_FALSE(AppendJsonLine(file, {{"n", 102}}));
        EXPECT_EQ(LinesSaying(log, failure), 2) << "a new spell of failures is told";
        EXPECT_EQ(LinesSaying(log, "written again"), 1);
    }
}

}  // namespace
}  // namespace gw
