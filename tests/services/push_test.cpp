// The push hooks: messages are logged from the first frame, the registration token goes to
// attribution from 3 s on, and the notification service starts with the scene's app id.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "platform/log/log.h"
#include "platform/sdk/service_system.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace gw::test {
namespace {

constexpr const char* kToken = "dGVzdC10b2tlbi0xMjM0NTY3ODkw";
constexpr const char* kAppId = "push-app-id-5c1e";

// Notes, as the token arrives, whether its log line was written already.
class TokenBeforeLog : public RecordingAttribution {
  public:
    explicit TokenBeforeLog(const ScopedLogCapture& log) : log_(log) {}
    void SetDeviceToken(const std::string& token) override {
        loggedFirst = log_.Contains("Received Registration Token");
        RecordingAttribution::SetDeviceToken(token);
    }
    bool loggedFirst = true;

  private:
    const ScopedLogCapture& log_;
};

class PushHooks : public AdsWorld {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Load(std::string(R"({"objects": [{"name": "Push", "components": [
            {"type": "pushmess"}, {"type": "pushsetup", "fields": {"key": ")") +
                               kAppId + R"("}}]}]})"));
    }
    void SendToken() { push->tokenReceived.Fire(*push, PushTokenEvent{kToken}); }
    std::vector<std::string> Lines(const ScopedLogCapture& log) const {
        std::vector<std::string> lines;
        for (const LogLine& line : log.Lines()) lines.push_back(line.text);
        return lines;
    }
};

TEST_F(PushHooks, TheTokenHandlerListensOnlyFrom3sAndPassesTheTokenBeforeLoggingIt) {
    ScopedLogCapture log;
    auto ordered = std::make_unique<TokenBeforeLog>(log);
    TokenBeforeLog* tokens = ordered.get();
    world.engine.system<ServiceSystem>()->Use(std::unique_ptr<Attribution>(std::move(ordered)));
    world.Step(1, 0.5);
    world.Step(4, 0.5);  // 2.5 s of game time
    EXPECT_EQ(push->tokenReceived.handlerCount(), 0u);
    SendToken();
    EXPECT_THAT(tokens->tokens(), IsEmpty());

    world.engine.time().timeScale = 0;  // game time: a paused game waits too
    world.Step(10, 0.5);
    EXPECT_EQ(push->tokenReceived.handlerCount(), 0u);
    world.engine.time().timeScale = 1;
    world.Step(3, 0.5);  // 4 s of game time
    ASSERT_EQ(push->tokenReceived.handlerCount(), 1u);
    SendToken();
    EXPECT_THAT(tokens->tokens(), ElementsAre(kToken)) << "whole";
    EXPECT_FALSE(tokens->loggedFirst);
    EXPECT_THAT(Lines(log), ElementsAre("Received Registration Token: dGVzdC…"));
    EXPECT_FALSE(log.Contains(kToken));
}

TEST_F(PushHooks, AMessageIsLoggedWithItsSenderFromTheFirstFrame) {
    ScopedLogCapture log;
    world.Step();
    push->messageReceived.Fire(*push, PushMessageEvent{PushMessage{"sender-S", "hello"}});
    EXPECT_THAT(Lines(log), ElementsAre("Received a new message from: sender-S"));
    EXPECT_THAT(attribution->tokens(), IsEmpty());
}

TEST_F(PushHooks, NotificationsStartWithTheAppIdWhichStaysOutOfTheLog) {
    ScopedLogCapture log;
    world.Step();
    EXPECT_THAT(notification->appIds(), ElementsAre(kAppId));
    EXPECT_FALSE(log.Contains(kAppId));
}

}  // namespace
}  // namespace gw::test
