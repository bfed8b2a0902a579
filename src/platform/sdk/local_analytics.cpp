/*
 * Writes analytics events to a local outbox and answers the dependency check from the state of the
 * data folder. The check and its continuation run through the worker, while LogEvent builds and
 * appends its line in the caller's thread. Both treat an empty folder path as having nowhere to
 * write.
 */
#include "platform/sdk/local_analytics.h"

#include <unistd.h>

#include "platform/log/log.h"
#include "platform/sdk/json_lines.h"
#include "platform/sdk/local_data_folder.h"

namespace gw {

LocalAnalytics::LocalAnalytics(std::filesystem::path dataFolder)
    : dataFolder_(std::move(dataFolder)) {}

std::filesystem::path LocalAnalytics::outbox() const {
    return LocalDataFile(dataFolder_, kOutboxName);
}

void LocalAnalytics::CheckAndFixDependenciesAsync(DependencyContinuation continuation) {
    worker_.Run(
        [this, continuation = std::move(continuation)] { continuation(CheckDependencies()); });
}

DependencyStatus LocalAnalytics::CheckDependencies() const {
    if (dataFolder_.empty()) return DependencyStatus::UnavailableMissing;
    // The error_code overload reports a failed lookup as false instead of throwing, so it counts
    // as missing.
    std::error_code error;
    if (!std::filesystem::is_directory(dataFolder_, error)) {
        return DependencyStatus::UnavailableMissing;
    }
    if (::access(dataFolder_.c_str(), W_OK) != 0) return DependencyStatus::UnavailablePermission;
    return DependencyStatus::Available;
}

void LocalAnalytics::DefaultApp() {
    // The exchange returns the previous value, so just the first call logs, even when several
    // threads race here.
    if (!appCreated_.exchange(true)) Log::Info("Local analytics started");
}

void LocalAnalytics::LogEvent(const std::string& name,
                              const std::vector<AnalyticsParameter>& parameters) {
    if (dataFolder_.empty()) return;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const AnalyticsParameter& p : parameters) {
        nlohmann::ordered_json entry;
        entry["name"] = p.name;
        // Visiting assigns the value in its own type, so a number stays a JSON number instead of
        // becoming text.
        std::visit([&entry](const auto& value) { entry["value"] = value; }, p.value);
        list.push_back(std::move(entry));
    }
    nlohmann::ordered_json line;
    line["event"] = name;
    line["parameters"] = std::move(list);
    AppendJsonLine(outbox(), line);
}

}  // namespace gw
