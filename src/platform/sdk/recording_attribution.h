#pragma once
// A fake attribution SDK for tests: it keeps every report and token it is given, in order.

#include <string>
#include <vector>

#include "platform/sdk/attribution.h"

namespace gw {

class RecordingAttribution : public Attribution {
  public:
    const std::vector<AdRevenue>& reports() const { return reports_; }
    const std::vector<std::string>& tokens() const { return tokens_; }

    void TrackAdRevenue(const AdRevenue& report) override { reports_.push_back(report); }
    void SetDeviceToken(const std::string& token) override { tokens_.push_back(token); }

  private:
    std::vector<AdRevenue> reports_;
    std::vector<std::string> tokens_;
};

}  // namespace gw
