/*
 * Hands the configured key to the push notification service on start, and does nothing when the
 * engine has no ServiceSystem.
 */
#include "services/pushsetup.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/sdk/service_system.h"

namespace gw {

void pushsetup::Start() {
    if (ServiceSystem* services = engine().system<ServiceSystem>()) {
        services->pushNotification().Initialize(key);
    }
}

GW_REGISTER_COMPONENT(pushsetup) {
    t.field("key", &pushsetup::key);
}

}  // namespace gw
