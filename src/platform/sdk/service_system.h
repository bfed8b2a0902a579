#pragma once
// The outside services beside the ad network, as one engine service found with
// engine.system<ServiceSystem>(): analytics, attribution, push messaging and push
// notification. Local ones by default, keeping their files in the local data folder
// (local_data_folder.h);
// tests swap in fakes with Use. Push messages are pumped on the main thread once a frame.

#include <memory>
#include <string>

#include "platform/core/engine_system.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/attribution.h"
#include "platform/sdk/push_messaging.h"
#include "platform/sdk/push_notification.h"

namespace gw {

class Engine;

// A registration token the local push service hands out from the start, as if the device
// had one already; set by the executable before the engine exists. Empty: none.
void SetLocalPushToken(std::string token);

class ServiceSystem : public EngineSystem {
  public:
    explicit ServiceSystem(Engine& engine);
    ~ServiceSystem() override;

    Analytics& analytics() { return *analytics_; }
    Attribution& attribution() { return *attribution_; }
    PushMessaging& pushMessaging() { return *pushMessaging_; }
    // The push notification SDK's default instance.
    PushNotification& pushNotification() { return *pushNotification_; }

    // Each replaces one service; subscriptions to an old one end with it.
    void Use(std::unique_ptr<Analytics> analytics) { analytics_ = std::move(analytics); }
    void Use(std::unique_ptr<Attribution> attribution) { attribution_ = std::move(attribution); }
    void Use(std::unique_ptr<PushMessaging> push) { pushMessaging_ = std::move(push); }
    void Use(std::unique_ptr<PushNotification> push) { pushNotification_ = std::move(push); }

    void AfterLateUpdate() override;

  private:
    Engine& engine_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<Attribution> attribution_;
    std::unique_ptr<PushMessaging> pushMessaging_;
    std::unique_ptr<PushNotification> pushNotification_;
};

}  // namespace gw
