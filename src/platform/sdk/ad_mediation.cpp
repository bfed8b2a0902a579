/*
 * Converts ad error codes to and from text through one shared table, so a listed code survives the
 * round trip.
 */
#include "platform/sdk/ad_mediation.h"

#include <array>
#include <utility>

namespace gw {
namespace {

constexpr std::array kErrorNames{
    std::pair{AdErrorCode::NoFill, "NoFill"},
    std::pair{AdErrorCode::NetworkError, "NetworkError"},
    std::pair{AdErrorCode::NetworkTimeout, "NetworkTimeout"},
    std::pair{AdErrorCode::NoNetwork, "NoNetwork"},
    std::pair{AdErrorCode::InternalError, "InternalError"},
    std::pair{AdErrorCode::AdNotReady, "AdNotReady"},
    std::pair{AdErrorCode::AlreadyShowing, "AlreadyShowing"},
};

}  // namespace

// A code missing from the table gives "Unknown", which AdErrorCodeFromName answers with nullopt. A
// new code therefore needs a row here.
const char* AdErrorCodeName(AdErrorCode code) {
    for (const auto& [value, name] : kErrorNames) {
        if (value == code) return name;
    }
    return "Unknown";
}

std::optional<AdErrorCode> AdErrorCodeFromName(std::string_view name) {
    for (const auto& [value, text] : kErrorNames) {
        if (name == text) return value;
    }
    return std::nullopt;
}

}  // namespace gw
