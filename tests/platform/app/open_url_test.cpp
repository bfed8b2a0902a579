#include "platform/app/open_url.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"
#include "platform/log/log.h"

namespace gw {
namespace {

const char* const kRefused[] = {
    "",
    "-x",
    "--help",
    "file:///etc/passwd",
    "javascript:alert(1)",
    "data:text/html,<b>hi</b>",
    "ftp://example.com/",
    "http:/example.com",
    "http://",
    "https://",
    "httpx://example.com",
    " https://example.com",
    "https://example.com/a b",
    "https://example.com/\n--new-window",
    "https://example.com/\tx",
    "https://example.com/\r",
    "https://example.com/\x7f",
};

const char* const kAccepted[] = {
    "http://example.com",
    "https://example.com/path?q=1&r=2#frag",
    "HTTPS://EXAMPLE.COM/",
    "hTtP://example.com",
    // Shell metacharacters mean nothing without a shell; they must arrive verbatim.
    "https://example.com/?a=$(touch${IFS}pwned);b=`id`|c>d<e'f\"g\\h*",
    "https://example.com/caf\xc3\xa9",
};

TEST(IsOpenableUrlTest, OnlyWebAddressesWithoutSpacesOrControls) {
    for (const char* url : kRefused) EXPECT_FALSE(IsOpenableUrl(url)) << url;
    for (const char* url : kAccepted) EXPECT_TRUE(IsOpenableUrl(url)) << url;
}

// A stand-in for the desktop opener: waits for a "go" file beside it, then records how many
// arguments it got and each of them (NUL-separated) in a file beside it.
class FakeOpener {
  public:
    FakeOpener() {
        std::ofstream(script_) << "#!/bin/sh\n"
                                  "i=0\n"
                                  "while [ ! -e \"$0.go\" ] && [ $i -lt 1000 ]; do\n"
                                  "  sleep 0.02; i=$((i+1))\n"
                                  "done\n"
                                  "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\0' "
                                  "\"$a\"; done; } > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n";
        std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
    }
    std::string Program() const { return script_.string(); }
    void Release() const { std::ofstream(script_.string() + ".go"); }
    bool HasRun() const { return std::filesystem::exists(Output()); }

    // The arguments the opener got, waiting for it to finish.
    std::vector<std::string> WaitForArguments() const {
        for (int i = 0; i < 1000 && !HasRun(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(Output());
        std::string count;
        std::getline(in, count);
        std::vector<std::string> arguments;
        for (std::string argument; std::getline(in, argument, '\0');) {
            arguments.push_back(argument);
        }
        EXPECT_EQ(count, std::to_string(arguments.size()));
        return arguments;
    }

  private:
    std::string Output() const { return script_.string() + ".out"; }
    test::TempFolder dir_;
    std::filesystem::path script_ = dir_ / "opener";
};

TEST(UrlOpenerTest, PassesTheAddressAsItsOnlyArgument) {
    for (const char* url : kAccepted) {
        FakeOpener opener;
        opener.Release();
        EXPECT_TRUE(UrlOpener(opener.Program()).Open(url)) << url;
        EXPECT_EQ(opener.WaitForArguments(), std::vector<std::string>{url});
    }
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(UrlOpenerTest, RefusesOtherAddressesWithoutStartingTheOpener) {
    for (const char* url : kRefused) {
        FakeOpener opener;
        opener.Release();
        ScopedLogCapture log;
        EXPECT_FALSE(UrlOpener(opener.Program()).Open(url)) << url;
        EXPECT_TRUE(log.Contains("refused to open address")) << url;
        // The address is logged with its control characters escaped: one line stays one line.
        for (const LogLine& line : log.Lines()) {
            EXPECT_EQ(line.text.find_first_of("\n\r"), std::string::npos) << line.text;
        }
    }
}

TEST(UrlOpenerTest, ReturnsWithoutWaitingAndLeavesNoChildBehind) {
    FakeOpener opener;
    ASSERT_TRUE(UrlOpener(opener.Program()).Open("https://example.com/"));
    // The opener is still blocked on its "go" file, yet Open has returned.
    EXPECT_FALSE(opener.HasRun());
    // The intermediate process was reaped and the opener is not our child: no zombie can pile up.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    opener.Release();
    EXPECT_EQ(opener.WaitForArguments(), std::vector<std::string>{"https://example.com/"});
}

TEST(UrlOpenerTest, OpenerThatCannotStartIsReported) {
    test::TempFolder dir;
    const auto notProgram = dir / "not-a-program";
    std::ofstream(notProgram) << "\x7f\x01\x02 neither a script nor a binary";
    std::filesystem::permissions(notProgram, std::filesystem::perms::owner_all);
    struct Case {
        std::string program;
        std::string logged;
    } cases[] = {
        {(dir / "missing").string(), "was not found"},
        {"gw-no-such-opener-program", "was not found"},
        {notProgram.string(), "Exec format error"},
    };
    for (const Case& c : cases) {
        ScopedLogCapture log;
        EXPECT_FALSE(UrlOpener(c.program).Open("https://example.com/")) << c.program;
        EXPECT_TRUE(log.Contains(c.logged)) << c.program;
    }
}

}  // namespace
}  // namespace gw
