#include "platform/sdk/ad_mediation.h"

namespace gw {

const char* AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::NoFill:
            return "NoFill";
    }
    return "Unknown";
}

}  // namespace gw
