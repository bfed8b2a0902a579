/*
 * Polls an inbox file and turns its lines into push events. Pump reads new lines through
 * ReadInbox, Deliver sorts them into a message queue or the single token slot, and Pump then fires
 * what has a handler. Messages go out in file order, before the token.
 */
#include "platform/sdk/local_push_messaging.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"

namespace gw {

LocalPushMessaging::LocalPushMessaging(std::filesystem::path inbox, std::string token)
    : inbox_(std::move(inbox)) {
    if (!token.empty()) pendingToken_ = std::move(token);
}

void LocalPushMessaging::Pump(double unscaledNow) {
    // The first Pump reads at once; after a reading at 10.0 the next comes at 10.25 or later.
    if (!lastPoll_ || unscaledNow >= *lastPoll_ + kPollSeconds) {
        lastPoll_ = unscaledNow;
        ReadInbox();
    }
    // The handler count is tested again for each message, since a handler may unsubscribe while it
    // runs. The event leaves the queue before firing, so a nested Pump can't deliver it twice.
    while (!pendingMessages_.empty() && messageReceived.handlerCount() > 0) {
        const PushMessageEvent event = std::move(pendingMessages_.front());
        pendingMessages_.pop_front();
        messageReceived.Fire(*this, event);
    }
    if (pendingToken_ && tokenReceived.handlerCount() > 0) {
        const PushTokenEvent event{*std::exchange(pendingToken_, std::nullopt)};
        tokenReceived.Fire(*this, event);
    }
}

void LocalPushMessaging::ReadInbox() {
    if (inbox_.empty()) return;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(inbox_, error);
    if (error) return;
    if (size < readOffset_) readOffset_ = 0;  // replaced by a new inbox: read it all
    if (size == readOffset_) return;
    std::ifstream in(inbox_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(readOffset_));
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof()) break;  // no newline yet: the writer is not done with this line
        // Counts the newline that getline drops: a 30-byte line moves the offset by 31. An
        // unfinished line leaves it alone and is read again from its start at a later poll.
        readOffset_ += line.size() + 1;
        if (!line.empty()) Deliver(line);
    }
}

void LocalPushMessaging::Deliver(const std::string& line) {
    const nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
    // A line with both "token" and "from" counts as a token, and a newer token replaces one still
    // waiting.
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
