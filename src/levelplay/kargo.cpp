/*
 * Supplies two delivery rules by tag, of which "Cargo" alone hides the arrow and closes the goal;
 * hiding deactivates the `oks` object.
 */
#include "levelplay/kargo.h"

#include "levelplay/scene_refs.h"

namespace gw {

std::span<const CargoGoal::DeliveryRule> kargo::Rules() const {
    static constexpr DeliveryRule kRules[] = {
        {.tag = "Cargo", .hidesArrow = true, .closesGoal = true},
        {.tag = "kargo2"},
    };
    return kRules;
}

void kargo::HideArrow() {
    SetActive(oks, false);
}

GW_REGISTER_COMPONENT(kargo) {
    DescribeCargoGoal(t);
    t.field("oks", &kargo::oks);
}

}  // namespace gw
