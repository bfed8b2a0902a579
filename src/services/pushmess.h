#pragma once
// Listens to the push messaging service: logs each incoming message and hands the device's
// registration token to the attribution service. Messages are heard from the first frame,
// the token from 3 s after creation.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/sdk/push_messaging.h"

namespace gw {

class pushmess : public Component {
  public:
    void OnTokenReceived(const PushMessaging& sender, const PushTokenEvent& token);
    void OnMessageReceived(const PushMessaging& sender, const PushMessageEvent& message);

    void Start() override;

  private:
    Routine push();
    PushMessaging* Messaging() const;

    std::vector<AdSubscription> subscriptions_;
};

}  // namespace gw
