/*
 * Turns a dependency status into its enumerator's name.
 */
#include "platform/sdk/analytics.h"

namespace gw {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // about an unhandled one.
    return "Unknown";
}

}  // namespace gw
