#pragma once
// The push messaging SDK of a local run. Messages and registration tokens arrive as JSON
// lines appended to an inbox file (by default "push-inbox.jsonl" in the data folder):
//   {"from": "news", "body": "A new level is out"}
//   {"token": "..."}
// The inbox is read on the main thread a few times a second by a JsonLinesReader, from where
// the last reading stopped; a line still being written waits for its end. Messages wait for a
// message handler, so none is lost while no scene listens; the token of the latest token line
// (or the one given at start) is delivered once a token handler listens, as a real device
// hands its token to the handler that subscribes.

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/json_lines.h"
#include "platform/sdk/push_messaging.h"

namespace gw {

class LocalPushMessaging : public PushMessaging {
  public:
    static constexpr const char* kInboxName = "push-inbox.jsonl";
    static constexpr double kPollSeconds = 0.25;

    // An empty inbox path reads nothing; an empty token means none until the inbox has one.
    explicit LocalPushMessaging(std::filesystem::path inbox, std::string token = {});

    void Pump(double unscaledNow) override;

  private:
    void Deliver(std::string_view line);

    JsonLinesReader inbox_;
    std::deque<PushMessageEvent> pendingMessages_;
    std::optional<std::string> pendingToken_;
    std::optional<double> lastPoll_;
};

}  // namespace gw
