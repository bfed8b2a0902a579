/*
 * Reads inbox lines into two holding places, a queue of messages and a single slot for the token,
 * then fires the events from Pump. Deliver only stores what it parsed; no handler runs while the
 * inbox is being read. Messages go out in arrival order, before any token.
 */
#include "platform/sdk/local_push_messaging.h"

#include <nlohmann/json.hpp>

#include "platform/core/json_file.h"
#include "platform/core/load_error.h"
#include "platform/log/log.h"

namespace gw {

LocalPushMessaging::LocalPushMessaging(std::filesystem::path inbox, std::string token)
    : inbox_(std::move(inbox), "Push inbox") {
    if (!token.empty()) pendingToken_ = std::move(token);
}

void LocalPushMessaging::Pump(double unscaledNow) {
    // The first Pump reads at once, as lastPoll_ is empty; after a read at 10.0 the next comes at
    // 10.25 or later.
    if (!lastPoll_ || unscaledNow >= *lastPoll_ + kPollSeconds) {
        lastPoll_ = unscaledNow;
        inbox_.ReadNew([this](std::string_view line, int) { Deliver(line); });
    }
    // The handler count is checked again for each message, so the rest stay queued if the last
    // handler leaves midway.
    while (!pendingMessages_.empty() && messageReceived.handlerCount() > 0) {
        const PushMessageEvent event = std::move(pendingMessages_.front());
        pendingMessages_.pop_front();
        messageReceived.Fire(*this, event);
    }
    if (pendingToken_ && tokenReceived.handlerCount() > 0) {
        // Emptied before firing, so one token is not fired twice.
        const PushTokenEvent event{*std::exchange(pendingToken_, std::nullopt)};
        tokenReceived.Fire(*this, event);
    }
}

void LocalPushMessaging::Deliver(std::string_view line) {
    nlohmann::json value;
    try {
        value = ParseJsonText(line, LocalPushMessaging::kInboxName);
    } catch (const LoadError&) {
        // Logged below, like any line that is not a message.
    }
    // A failed parse leaves value null, which fails both object tests. A line with both keys
    // counts as a token.
    if (value.is_object() && value.contains("token") && value["token"].is_string()) {
        pendingToken_ = value["token"].get<std::string>();
        return;
    }
    if (value.is_object() && value.contains("from") && value["from"].is_string()) {
        PushMessageEvent event;
        event.message.from = value["from"].get<std::string>();
        if (value.contains("body") && value["body"].is_string()) {
            event.message.body = value["body"].get<std::string>();
        }
        pendingMessages_.push_back(std::move(event));
        return;
    }
    Log::Warning("Push inbox: a line that is neither a message nor a token was skipped");
}

}  // namespace gw
