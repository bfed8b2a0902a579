/*
 * Logs one line per call, using the app id just to note when it is empty.
 */
#include "platform/sdk/push_notification.h"

#include "platform/log/log.h"

namespace gw {

void LocalPushNotification::Initialize(const std::string& appId) {
    Log::Info(std::string("Local push notifications started") +
              (appId.empty() ? " without an app id" : ""));
}

}  // namespace gw
