/*
 * Builds the settings of the local ad network in layers, each overwriting only what it validly
 * supplies: the struct's defaults, then the JSON file, then the flags. File values are checked one
 * by one, so a bad one is logged and leaves its default while its neighbours still apply. The
 * flags live in one process-wide variable without a lock, and the reader takes them as an argument
 * rather than fetching them itself.
 */
#include "platform/sdk/local_ad_settings.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/json_file.h"
#include "platform/core/load_error.h"
#include "platform/log/log.h"

namespace gw {
namespace {

LocalAdFlags gFlags;

// The message in ReadSeconds spells this limit out as 600, so change both together.
constexpr double kLongestSeconds = 600.0;

void Complain(const std::filesystem::path& file, const std::string& what) {
    Log::Warning("Local ads: " + file.string() + ": " + what + "; the default is used");
}

void ReadSeconds(const nlohmann::json& doc, const char* key, const std::filesystem::path& file,
                 double& out) {
    // Must come first: operator[] on a const JSON object requires the key to exist.
    if (!doc.contains(key)) return;
    const nlohmann::json& value = doc[key];
    // Written as a negated >= so that NaN is refused too; 0 and 600 themselves pass.
    if (!value.is_number() || !(value.get<double>() >= 0) ||
        value.get<double>() > kLongestSeconds) {
        Complain(file, std::string("\"") + key + "\" is not a number of seconds from 0 to 600");
        return;
    }
    out = value.get<double>();
}

void ReadFile(const std::filesystem::path& file, LocalAdSettings& settings) {
    // With an error code, exists does not throw; a path that cannot be examined counts as missing.
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) return;
    nlohmann::json doc;
    try {
        doc = ReadJsonFile(file);
    } catch (const LoadError& e) {
        // The player's file to damage: the game starts on the defaults all the same.
        Log::Warning(std::string("Local ads: ") + e.what() + "; the defaults are used");
        return;
    }
    if (!doc.is_object()) {
        Complain(file, "not a JSON object");
        return;
    }
    if (doc.contains("fill")) {
        const nlohmann::json& fill = doc["fill"];
        if (fill.is_number() && fill.get<double>() >= 0 && fill.get<double>() <= 1) {
            settings.fill = fill.get<double>();
        } else {
            Complain(file, "\"fill\" is not a number from 0 to 1");
        }
    }
    if (doc.contains("error")) {
        const nlohmann::json& error = doc["error"];
        // A value that is not text and an unknown name both end as nullopt, sharing one complaint.
        const auto code =
            error.is_string() ? AdErrorCodeFromName(error.get<std::string>()) : std::nullopt;
        if (code) {
            settings.error = *code;
        } else {
            Complain(file, "\"error\" is not an error code name such as \"NoFill\"");
        }
    }
    ReadSeconds(doc, "loadSeconds", file, settings.loadSeconds);
    ReadSeconds(doc, "showSeconds", file, settings.showSeconds);
    ReadSeconds(doc, "bannerRefreshSeconds", file, settings.bannerRefreshSeconds);
}

}  // namespace

void SetLocalAdFlags(const LocalAdFlags& flags) {
    gFlags = flags;
}

const LocalAdFlags& CurrentLocalAdFlags() {
    return gFlags;
}

LocalAdSettings ReadLocalAdSettings(const std::filesystem::path& dataFolder,
                                    const LocalAdFlags& flags) {
    LocalAdSettings settings;
    // An empty folder would otherwise make the path relative to the working directory.
    if (!dataFolder.empty()) ReadFile(dataFolder / LocalAdSettings::kFileName, settings);
    if (flags.fill) settings.fill = *flags.fill;
    // Applied after the fill flag, so a fill of 0.7 given with an error code still ends as 0.
    if (flags.failWith) {
        settings.fill = 0;
        settings.error = *flags.failWith;
    }
    return settings;
}

}  // namespace gw
