#pragma once
// A world whose ad network, analytics, attribution and push services are the recording
// fakes, with a menu scene that holds the ad manager and a level scene that holds a copy of
// it, as the shipped scenes do.

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/sdk/push_messaging.h"
#include "platform/sdk/push_notification.h"
#include "platform/sdk/recording_ad_network.h"
#include "platform/sdk/recording_analytics.h"
#include "platform/sdk/recording_attribution.h"
#include "services/ads_manager.h"
#include "support/test_world.h"

namespace gw::test {

inline constexpr const char* kAppOpenUnit = "app-open-unit";
inline constexpr const char* kBannerUnit = "banner-unit";
inline constexpr const char* kIntersUnit = "inter-unit";
inline constexpr const char* kRewardUnit = "reward-unit";
inline constexpr const char* kSdkKey = "sdk-key-7f3a";

class AdsWorld : public ::testing::Test {
  protected:
    AdsWorld();

    // Loads the menu scene and runs its first frame: the manager has started.
    AdsManager& StartManager();
    void LoadLevel();
    void FireReward();
    // The player closes the ad of this format on screen, as the network then says.
    void CloseAd(FullScreenAdEvents& format, const std::string& adUnitId);

    TestWorld world;
    RecordingAdNetwork* ads = nullptr;
    RecordingAnalytics* analytics = nullptr;
    RecordingAttribution* attribution = nullptr;
    PushMessaging* push = nullptr;  // no behaviour of its own: tests fire its events
    RecordingPushNotification* notification = nullptr;
};

}  // namespace gw::test
