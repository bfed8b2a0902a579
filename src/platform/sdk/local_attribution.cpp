/*
 * Turns revenue reports and push tokens into JSON lines in one shared outbox, where the "report"
 * field tells the two kinds apart. The ordered JSON type keeps the fields in the order they are
 * assigned.
 */
#include "platform/sdk/local_attribution.h"

#include "platform/log/redact.h"
#include "platform/sdk/json_lines.h"
#include "platform/sdk/local_data_folder.h"

namespace gw {

LocalAttribution::LocalAttribution(std::filesystem::path dataFolder)
    : dataFolder_(std::move(dataFolder)) {}

std::filesystem::path LocalAttribution::outbox() const {
    return LocalDataFile(dataFolder_, kOutboxName);
}

void LocalAttribution::TrackAdRevenue(const AdRevenue& report) {
    if (dataFolder_.empty()) return;
    nlohmann::ordered_json line;
    line["report"] = "ad_revenue";
    line["source"] = report.source;
    line["revenue"] = report.revenue;
    line["currency"] = report.currency;
    line["adRevenueNetwork"] = report.adRevenueNetwork;
    line["adRevenueUnit"] = report.adRevenueUnit;
    line["adRevenuePlacement"] = report.adRevenuePlacement;
    AppendJsonLine(outbox(), line);
}

void LocalAttribution::SetDeviceToken(const std::string& token) {
    // Stored before the folder test, so deviceToken() works even when nothing is written to disk.
    deviceToken_ = token;
    if (dataFolder_.empty()) return;
    nlohmann::ordered_json line;
    line["report"] = "push_token";
    line["token"] = Redacted(token);
    // Counts the bytes of the full token, not of the redacted text.
    line["length"] = token.size();
    AppendJsonLine(outbox(), line);
}

}  // namespace gw
