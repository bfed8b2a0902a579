/*
 * Holds the outside services as one engine system. Static registration gives the engine a factory;
 * the constructor fills each slot with a local service, and every late update pumps the push
 * messages.
 */
#include "platform/sdk/service_system.h"

#include "platform/core/engine.h"
#include "platform/sdk/local_analytics.h"
#include "platform/sdk/local_attribution.h"
#include "platform/sdk/local_data_folder.h"
#include "platform/sdk/local_push_messaging.h"

namespace gw {
namespace {

// Read once, in the ServiceSystem constructor, so a token set after that does not reach a system
// already built.
std::string gLocalPushToken;

// Before the ad network, whose revenue events these services report.
constexpr int kServiceSystemOrder = 890;

// Evaluated during static initialisation; it registers only the factory, and builds no system yet.
[[maybe_unused]] const bool gRegistered = RegisterEngineSystem(
    kServiceSystemOrder, [](Engine& engine) { return std::make_unique<ServiceSystem>(engine); });

}  // namespace

void SetLocalPushToken(std::string token) {
    gLocalPushToken = std::move(token);
}

ServiceSystem::ServiceSystem(Engine& engine)
    : engine_(engine),
      analytics_(std::make_unique<LocalAnalytics>(LocalDataFolder())),
      attribution_(std::make_unique<LocalAttribution>(LocalDataFolder())),
      pushMessaging_(std::make_unique<LocalPushMessaging>(
          LocalDataFile(LocalDataFolder(), LocalPushMessaging::kInboxName), gLocalPushToken)),
      pushNotification_(std::make_unique<LocalPushNotification>()) {}

ServiceSystem::~ServiceSystem() = default;

void ServiceSystem::AfterLateUpdate() {
    pushMessaging_->Pump(engine_.time().unscaledTime);
}

}  // namespace gw
