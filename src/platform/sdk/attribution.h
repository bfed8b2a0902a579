#pragma once
// The attribution SDK as the game sees it: ad revenue reports and the device's push token.

#include <string>

namespace gw {

struct AdRevenue {
    // The attribution SDK's identifier of revenue that comes from the ad mediation SDK.
    static constexpr const char* kSourceAdMediation = "local_ad_mediation";

    std::string source;
    double revenue = 0;
    std::string currency;
    std::string adRevenueNetwork;
    std::string adRevenueUnit;
    std::string adRevenuePlacement;
    bool operator==(const AdRevenue&) const = default;
};

class Attribution {
  public:
    Attribution() = default;
    virtual ~Attribution() = default;
    Attribution(const Attribution&) = delete;
    Attribution& operator=(const Attribution&) = delete;

    virtual void TrackAdRevenue(const AdRevenue& report) = 0;
    // The push registration token: a credential, kept out of logs.
    virtual void SetDeviceToken(const std::string& token) = 0;
};

}  // namespace gw
