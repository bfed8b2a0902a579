// The local analytics, attribution and push services and the outbox files they share.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "platform/core/json_file.h"
#include "platform/log/log.h"
#include "platform/sdk/json_lines.h"
#include "platform/sdk/local_analytics.h"
#include "platform/sdk/local_attribution.h"
#include "platform/sdk/local_push_messaging.h"
#include "support/fifo.h"
#include "support/temp_folder.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Json = nlohmann::ordered_json;

namespace gw {
namespace {

// Adds no line end of its own, so a test can leave a line half written. The stream is a temporary
// that closes at the end of the statement, so the bytes are in the file before anything reads it.
void AppendRaw(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::app | std::ios::binary) << bytes;
}

TEST(JsonLines, AppendsWholeLinesAndATornOneNeverSpoilsTheNext) {
    test::TempFolder folder;
    const auto file = folder / "outbox.jsonl";
    // A file that does not exist yet reads as no lines.
    EXPECT_TRUE(ReadJsonLines(file).empty());
    ASSERT_TRUE(AppendJsonLine(file, Json{{"n", 1}}));
    AppendRaw(file, R"({"n": 2, "cut off)");  // a crash in the middle of a line
    ASSERT_TRUE(AppendJsonLine(file, Json{{"n", 3}}));
    ScopedLogCapture log;
    EXPECT_THAT(ReadJsonLines(file), ElementsAre(Json{{"n", 1}}, Json{{"n", 3}}));
    EXPECT_TRUE(log.Contains("line 2 is damaged and was skipped"));

    // Too long for one record: refused, and what was there stays.
    EXPECT_FALSE(AppendJsonLine(file, Json{{"big", std::string(kMaxJsonLineBytes, 'x')}}));
    // The text alone is kMaxJsonLineBytes long, so its key and quotes take the record over the
    // limit.
    EXPECT_TRUE(log.Contains("too long"));
    EXPECT_EQ(ReadJsonLines(file).size(), 2u);
    // The outbox must not be readable by other users of the machine.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none);
}

// Nothing that is not a regular file is waited on or read: a FIFO would hold the reader until
// a writer came. Each says so once in the log and reads as no lines.
TEST(JsonLines, WhatIsNotARegularFileReadsAsNoLinesWithOneLogLine) {
    test::TempFolder folder;
    std::filesystem::create_directory(folder / "folder.jsonl");
    test::MakeFifo(folder / "fifo.jsonl");
    for (const char* name : {"folder.jsonl", "fifo.jsonl"}) {
        SCOPED_TRACE(name);
        // A new capture for each name, so the count of two lines below is per round.
        ScopedLogCapture log;
        EXPECT_TRUE(test::ReadFromFifo(folder / "fifo.jsonl", [&] {
                        return ReadJsonLines(folder / name);
                    }).empty());
        LocalPushMessaging push(folder / name);
        int heard = 0;
        auto sub = push.messageReceived.Subscribe(
            [&](const PushMessaging&, const PushMessageEvent&) { ++heard; });
        test::ReadFromFifo(folder / "fifo.jsonl", [&] {
            // The times are far enough apart for the inbox to be looked at again, as a pause of
            // 0.3 is in the inbox tests below, and still the log gets one line.
            for (double now : {0.0, 0.3, 0.6}) push.Pump(now);
        });
        EXPECT_EQ(heard, 0);
        ASSERT_EQ(log.Lines().size(), 2u) << "one for the outbox, one for the inbox";
        for (const LogLine& line : log.Lines()) {
            EXPECT_THAT(line.text, HasSubstr(std::string(name) + ": not a regular file"));
        }
    }
}

TEST(LocalAnalytics, EachEventIsOneLineWithItsParametersInOrderAndTheirTypes) {
    test::TempFolder folder;
    LocalAnalytics analytics(folder.Path());
    analytics.LogEvent(
        "ad_impression",
        {{"ad_source", std::string("Local")}, {"value", 2.0}, {"currency", std::string("USD")}});
    analytics.LogEvent("second", {});
    const std::vector<Json> lines = ReadJsonLines(analytics.outbox());
    ASSERT_EQ(lines.size(), 2u);
    // Json is the ordered kind, so dump gives the keys in the order they have in the file. Plain
    // nlohmann::json would sort them, and the comparison could not show the order written. The
    // value 2.0 must not shrink to the integer 2.
    EXPECT_EQ(lines[0].dump(),
              R"({"event":"ad_impression","parameters":[{"name":"ad_source","value":"Local"},)"
              R"({"name":"value","value":2.0},{"name":"currency","value":"USD"}]})");
    EXPECT_TRUE(lines[0]["parameters"][1]["value"].is_number_float());
    EXPECT_EQ(lines[1]["event"], "second");

    LocalAnalytics nowhere({});
    nowhere.LogEvent("lost", {});  // no data folder: nothing is kept, nothing breaks
    // An empty data folder gives an empty outbox path.
    EXPECT_TRUE(nowhere.outbox().empty());
}

// Filled in by the worker thread and read by the test's thread. Only done is atomic: status and
// thread may be read once done is seen true, and for that the callback has to set done last.
struct CheckOutcome {
    std::atomic<bool> done = false;
    DependencyStatus status = DependencyStatus::UnavailableOther;
    std::thread::id thread;
};

TEST(ThreadedLocalAnalytics, DependencyCheckAnswersOnAWorkerThread) {
    test::TempFolder folder;
    for (const bool withFolder : {true, false}) {
        // With an empty path there is nowhere to write, and the check answers UnavailableMissing
        // instead of Available.
        LocalAnalytics analytics(withFolder ? folder.Path() : std::filesystem::path{});
        CheckOutcome outcome;
        analytics.CheckAndFixDependenciesAsync([&](DependencyStatus status) {
            outcome.status = status;
            outcome.thread = std::this_thread::get_id();
            if (status == DependencyStatus::Available) analytics.DefaultApp();
            outcome.done = true;
        });
        while (!outcome.done) std::this_thread::yield();
        // The callback holds outcome by reference; the wait above keeps outcome alive until the
        // callback's last write to it.
        EXPECT_NE(outcome.thread, std::this_thread::get_id());
        EXPECT_EQ(outcome.status,
                  withFolder ? DependencyStatus::Available : DependencyStatus::UnavailableMissing);
        // DefaultApp is what creates the app, and the callback calls it just in the round with a
        // folder.
        EXPECT_EQ(analytics.appCreated(), withFolder);
    }
}

TEST(ThreadedLocalAnalytics, GoingAwayWaitsForACheckStillRunning) {
    test::TempFolder folder;
    std::atomic<bool> finished = false;
    auto analytics = std::make_unique<LocalAnalytics>(folder.Path());
    // The callback needs this plain pointer: reset sets the unique_ptr to null before it deletes
    // the object, so going through analytics would find nothing.
    LocalAnalytics* service = analytics.get();
    analytics->CheckAndFixDependenciesAsync([&, service](DependencyStatus) {
        // Holds the check open long enough for reset below to begin while it is still running.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        service->DefaultApp();  // the service is still whole here
        Log::Info("check finished");
        finished = true;
    });
    // Must block until the callback has returned. If the destructor came back early, finished
    // would still be false, and the callback would go on to use a service that is gone.
    analytics.reset();
    EXPECT_TRUE(finished);
}

TEST(LocalAttribution, ReportsAreLinesAndTheTokenIsKeptWholeButWrittenShort) {
    test::TempFolder folder;
    LocalAttribution attribution(folder.Path());
    attribution.TrackAdRevenue(
        AdRevenue{AdRevenue::kSourceAdMediation, 0.0021, "USD", "Local", "inter", "level"});
    const std::string token = "f00dcafe-registration-token-0123456789";
    attribution.SetDeviceToken(token);
    EXPECT_EQ(attribution.deviceToken(), token);
    const std::vector<Json> lines = ReadJsonLines(attribution.outbox());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].dump(),
              R"({"report":"ad_revenue","source":"local_ad_mediation","revenue":0.0021,)"
              R"("currency":"USD","adRevenueNetwork":"Local","adRevenueUnit":"inter",)"
              R"("adRevenuePlacement":"level"})");
    EXPECT_EQ(lines[1]["report"], "push_token");
    // Six characters and an ellipsis are written. The length of the whole token, 38 here, goes
    // beside them, while deviceToken above still gives all of it.
    EXPECT_EQ(lines[1]["token"], "f00dca…");
    EXPECT_EQ(lines[1]["length"], token.size());
}

// An inbox file and the service that reads it, with what listeners hear gathered in one list of
// strings. Messages and tokens share the list so that their order relative to each other can be
// checked, and each kind is listened for by a separate call so that a test chooses when its
// listener comes.
class LocalPushInbox : public ::testing::Test {
  protected:
    // The service is given a path at which no file exists yet; the first Arrive creates it.
    LocalPushInbox() : push(folder / LocalPushMessaging::kInboxName) {}
    void ListenForMessages() {
        subs.push_back(
            push.messageReceived.Subscribe([this](const PushMessaging&, const PushMessageEvent& e) {
                heard.push_back("message:" + e.message.from + ":" + e.message.body);
            }));
    }
    void ListenForTokens() {
        subs.push_back(
            push.tokenReceived.Subscribe([this](const PushMessaging&, const PushTokenEvent& e) {
                heard.push_back("token:" + e.token);
            }));
    }
    // The bytes go in as they are, so a line is complete only if the test supplies its "\n".
    void Arrive(const std::string& bytes) {
        AppendRaw(folder / LocalPushMessaging::kInboxName, bytes);
    }

    // The order of these members matters: folder is made before push, whose path is built from it,
    // and subs goes first at the end, while the list its callbacks write to and the service are
    // still there.
    test::TempFolder folder;
    LocalPushMessaging push;
    std::vector<std::string> heard;
    std::vector<AdSubscription> subs;
};

TEST_F(LocalPushInbox, MessagesArriveInOrderAndALineWaitsForItsEnd) {
    ListenForMessages();
    push.Pump(0.0);  // no inbox yet
    Arrive(R"({"from": "news", "body": "Level 12 is out"})"
           "\n"
           R"({"from": "garage")");
    // Only 0.1 has passed since the last look at the inbox, which is too soon for another.
    push.Pump(0.1);
    EXPECT_TRUE(heard.empty()) << "read a few times a second, not every frame";
    push.Pump(0.3);
    // The garage line has no end yet, so it is held back and not reported as damaged.
    EXPECT_THAT(heard, ElementsAre("message:news:Level 12 is out"));
    // Completes the line begun above into {"from": "garage", "body": "Sale"}, then adds one that
    // is no JSON at all.
    Arrive(R"(, "body": "Sale"})"
           "\nnot json\n");
    ScopedLogCapture log;
    push.Pump(0.6);
    EXPECT_THAT(heard, ElementsAre("message:news:Level 12 is out", "message:garage:Sale"));
    EXPECT_TRUE(log.Contains("Push inbox: a line that is neither a message nor a token"));
}

// A line longer than any JSON file may be is dropped as it comes, never held whole and never
// read again; the lines after it arrive as usual.
TEST_F(LocalPushInbox, ALineTooLongIsSkippedOnceAndTheNextArrives) {
    ListenForMessages();
    ScopedLogCapture log;
    // Already over the limit with no line end in sight, so the reader has to give the line up
    // before it knows where it stops.
    Arrive(R"({"from": "big", "body": ")" + std::string(kMaxJsonFileBytes, 'x'));
    push.Pump(0.0);
    push.Pump(0.3);
    // The first bytes are the tail of the line being dropped. They have to be skipped up to the
    // "\n", not taken for a line of their own, which would cost a second log line.
    Arrive(R"(xx"})"
           "\n"
           R"({"from": "news", "body": "after"})"
           "\n");
    push.Pump(0.6);
    // One more look shows that neither the dropped line nor the one after it is read again.
    push.Pump(0.9);
    EXPECT_THAT(heard, ElementsAre("message:news:after"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0].text,
                HasSubstr("push-inbox.jsonl: line 1 is longer than 64 MiB and was skipped"));
}

TEST_F(LocalPushInbox, MessagesAndTheTokenWaitForAListenerAndComeOnce) {
    Arrive(R"({"token": "first"})"
           "\n"
           R"({"from": "news", "body": "kept"})"
           "\n"
           R"({"token": "second"})"
           "\n");
    // The inbox is read with nobody listening, so what it holds has to be kept.
    push.Pump(0.0);
    EXPECT_TRUE(heard.empty());
    ListenForTokens();
    push.Pump(0.1);
    ListenForMessages();
    push.Pump(0.2);
    push.Pump(0.6);
    // The token comes first because its listener did, though the message stands before it in the
    // file. Of two tokens waiting, the later one replaces the earlier: "first" is never heard. The
    // last two pumps bring nothing a second time.
    EXPECT_THAT(heard, ElementsAre("token:second", "message:news:kept"));
}

}  // namespace
}  // namespace gw
