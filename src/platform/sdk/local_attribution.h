#pragma once
// The attribution SDK of a local run: each revenue report is appended as one JSON line to
// "attribution-outbox.jsonl" in the data folder:
//   {"report": "ad_revenue", "source": "...", "revenue": 0.005, "currency": "USD",
//    "adRevenueNetwork": "...", "adRevenueUnit": "...", "adRevenuePlacement": "..."}
// The push token is held whole in memory; its line shows only its first characters:
//   {"report": "push_token", "token": "abc123…", "length": 152}

#include <filesystem>
#include <string>

#include "platform/sdk/attribution.h"

namespace gw {

class LocalAttribution : public Attribution {
  public:
    static constexpr const char* kOutboxName = "attribution-outbox.jsonl";

    explicit LocalAttribution(std::filesystem::path dataFolder);

    std::filesystem::path outbox() const;
    const std::string& deviceToken() const { return deviceToken_; }

    void TrackAdRevenue(const AdRevenue& report) override;
    void SetDeviceToken(const std::string& token) override;

  private:
    const std::filesystem::path dataFolder_;
    std::string deviceToken_;
};

}  // namespace gw
