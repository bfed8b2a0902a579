/*
 * Supplies three delivery rules by tag, none of which closes the goal; only "kargo2" carries the
 * machine-stopping flag.
 */
#include "levelplay/kargosistem1.h"

namespace gw {

std::span<const CargoGoal::DeliveryRule> kargosistem1::Rules() const {
    static constexpr DeliveryRule kRules[] = {
        {.tag = "Cargo"},
        {.tag = "OnCargoTrailer"},
        {.tag = "kargo2", .stopsMachine = true},
    };
    return kRules;
}

GW_REGISTER_COMPONENT(kargosistem1) {
    DescribeMachineStoppingGoal(t);
}

}  // namespace gw
