#pragma once
// The push messaging SDK as the game sees it: incoming messages and the device's
// registration token, delivered as events. The services share the ad SDK's event type.

#include <string>

#include "platform/sdk/ad_event.h"

namespace gw {

struct PushMessage {
    std::string from;  // the sender
    std::string body;
};

struct PushMessageEvent {
    PushMessage message;
};

struct PushTokenEvent {
    std::string token;  // a credential: never logged whole
};

class PushMessaging {
  public:
    PushMessaging() = default;
    virtual ~PushMessaging() = default;
    PushMessaging(const PushMessaging&) = delete;
    PushMessaging& operator=(const PushMessaging&) = delete;

    // Handlers get the service itself as the sender.
    AdEvent<const PushMessaging&, const PushMessageEvent&> messageReceived;
    AdEvent<const PushMessaging&, const PushTokenEvent&> tokenReceived;

    // Delivers what has arrived; the owner calls it every frame on the main thread.
    virtual void Pump(double /*unscaledNow*/) {}
};

}  // namespace gw
