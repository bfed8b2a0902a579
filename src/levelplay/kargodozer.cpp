/*
 * Supplies three delivery rules by tag: "Cargo" closes the goal, "kargo2" stops the machine,
 * "OnCargoTrailer" sets neither flag.
 */
#include "levelplay/kargodozer.h"

namespace gw {

std::span<const CargoGoal::DeliveryRule> kargodozer::Rules() const {
    static constexpr DeliveryRule kRules[] = {
        {.tag = "Cargo", .closesGoal = true},
        {.tag = "OnCargoTrailer"},
        {.tag = "kargo2", .stopsMachine = true},
    };
    return kRules;
}

GW_REGISTER_COMPONENT(kargodozer) {
    DescribeMachineStoppingGoal(t);
}

}  // namespace gw
