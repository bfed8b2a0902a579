#pragma once
// The push notification SDK as the game sees it: started once with the app id.

#include <string>
#include <vector>

namespace gw {

class PushNotification {
  public:
    PushNotification() = default;
    virtual ~PushNotification() = default;
    PushNotification(const PushNotification&) = delete;
    PushNotification& operator=(const PushNotification&) = delete;

    virtual void Initialize(const std::string& appId) = 0;
};

// The local one only says that it started; the app id stays out of the log.
class LocalPushNotification : public PushNotification {
  public:
    void Initialize(const std::string& appId) override;
};

// A fake for tests: the app ids it was started with, in order.
class RecordingPushNotification : public PushNotification {
  public:
    void Initialize(const std::string& appId) override { appIds_.push_back(appId); }
    const std::vector<std::string>& appIds() const { return appIds_; }

  private:
    std::vector<std::string> appIds_;
};

}  // namespace gw
