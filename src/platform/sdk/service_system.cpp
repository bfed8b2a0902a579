#include "platform/sdk/service_system.h"

#include "platform/core/engine.h"
#include "platform/sdk/local_analytics.h"
#include "platform/sdk/local_attribution.h"
#include "platform/sdk/local_data_folder.h"
#include "platform/sdk/local_push_messaging.h"

namespace gw {
namespace {

std::string gLocalPushToken;

// Before the ad network, whose revenue events these services report.
constexpr int kServiceSystemOrder = 890;

[[maybe_unused]] const bool gRegistered = RegisterEngineSystem(
    kServiceSystemOrder, [](Engine& engine) { return std::make_unique<ServiceSystem>(engine); });

std::filesystem::path InboxIn(const std::filesystem::path& dataFolder) {
    return dataFolder.empty() ? std::filesystem::path{}
                              : dataFolder / LocalPushMessaging::kInboxName;
}

}  // namespace

void SetLocalPushToken(std::string token) {
    gLocalPushToken = std::move(token);
}

ServiceSystem::ServiceSystem(Engine& engine)
    : engine_(engine),
      analytics_(std::make_unique<LocalAnalytics>(LocalDataFolder())),
      attribution_(std::make_unique<LocalAttribution>(LocalDataFolder())),
      pushMessaging_(
          std::make_unique<LocalPushMessaging>(InboxIn(LocalDataFolder()), gLocalPushToken)),
      pushNotification_(std::make_unique<LocalPushNotification>()) {}

ServiceSystem::~ServiceSystem() = default;

void ServiceSystem::AfterLateUpdate() {
    pushMessaging_->Pump(engine_.time().unscaledTime);
}

}  // namespace gw
