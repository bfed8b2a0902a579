#pragma once
// How the local ad network behaves: from the file "local-ads.json" in the data folder,
//   {"fill": 0.5, "error": "NetworkTimeout", "loadSeconds": 1.5, "showSeconds": 5}
// then from the command line (--ads-fill, --ads-fail), which wins over the file.

#include <filesystem>
#include <optional>

#include "platform/sdk/ad_mediation.h"

namespace gw {

struct LocalAdSettings {
    static constexpr const char* kFileName = "local-ads.json";

    double fill = 1.0;                        // share of loads that get an ad, 0 to 1
    AdErrorCode error = AdErrorCode::NoFill;  // what a load that gets none reports
    double loadSeconds = 0.5;                 // from a load request to its answer
    double showSeconds = 2.0;                 // a full-screen ad on screen
    double bannerRefreshSeconds = 30.0;       // a shown banner loads its next ad
};

// The command line's say: a fill, and an error code with which every load fails.
struct LocalAdFlags {
    std::optional<double> fill;
    std::optional<AdErrorCode> failWith;
};

// Set by the executable before the engine exists; engines made from then on use them.
void SetLocalAdFlags(const LocalAdFlags& flags);
const LocalAdFlags& CurrentLocalAdFlags();

// The defaults, the file's values (a missing file changes nothing; a bad one is logged
// and its bad values ignored; one that is no JSON file, as ReadJsonFile judges, is logged
// and passed over whole) and then the flags.
LocalAdSettings ReadLocalAdSettings(const std::filesystem::path& dataFolder,
                                    const LocalAdFlags& flags);

}  // namespace gw
