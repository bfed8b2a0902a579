/*
 * Subscribes to the push service's message and token events and handles both. Start takes the
 * message subscription straight away and launches push, which adds the token subscription once its
 * wait is over. The callbacks capture this, and both subscriptions are kept in subscriptions_.
 */
#include "services/pushmess.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/log/redact.h"
#include "platform/sdk/service_system.h"

namespace gw {
namespace {

constexpr float kTokenDelaySeconds = 3.0f;

}  // namespace

void pushmess::Start() {
    StartCoroutine(push());
    if (PushMessaging* messaging = Messaging()) {
        subscriptions_.push_back(messaging->messageReceived.Subscribe(
            [this](const PushMessaging& sender, const PushMessageEvent& message) {
                OnMessageReceived(sender, message);
            }));
    }
}

Routine pushmess::push() {
    // The service is looked up after the wait, not carried over from Start; if it is absent by
    // then, no token handler is added.
    co_await WaitForSeconds{kTokenDelaySeconds};
    if (PushMessaging* messaging = Messaging()) {
        subscriptions_.push_back(messaging->tokenReceived.Subscribe(
            [this](const PushMessaging& sender, const PushTokenEvent& token) {
                OnTokenReceived(sender, token);
            }));
    }
}

void pushmess::OnTokenReceived(const PushMessaging&, const PushTokenEvent& token) {
    if (ServiceSystem* services = engine().system<ServiceSystem>()) {
        services->attribution().SetDeviceToken(token.token);
    }
    // The token is a credential: the log shows only enough of it to tell tokens apart.
    Log::Info("Received Registration Token: " + Redacted(token.token));
}

void pushmess::OnMessageReceived(const PushMessaging&, const PushMessageEvent& message) {
    Log::Info("Received a new message from: " + message.message.from);
}

// Returns null when the engine has no ServiceSystem, and callers then skip their subscription.
PushMessaging* pushmess::Messaging() const {
    ServiceSystem* services = engine().system<ServiceSystem>();
    return services ? &services->pushMessaging() : nullptr;
}

GW_REGISTER_COMPONENT(pushmess) {}

}  // namespace gw
