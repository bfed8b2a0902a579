/*
 * Switches whole sets of ring objects on and off by number. Sets maps a number to its list,
 * SetRing applies a state to that list, and Fit combines the two steps of hiding and showing.
 */
#include "garage/t_rings.h"

#include <string>

#include "garage/garage_keys.h"
#include "platform/core/registry.h"

namespace gw {

std::array<T_Rings::RingSet*, T_Rings::kSets> T_Rings::Sets() {
    // The position in this array is the set number, so the order must stay Ring_0 to Ring_10.
    return {&Ring_0, &Ring_1, &Ring_2, &Ring_3, &Ring_4, &Ring_5,
            &Ring_6, &Ring_7, &Ring_8, &Ring_9, &Ring_10};
}

void T_Rings::SetRing(int id, bool state) {
    if (!InRange(id, kSets)) return;
    for (const Handle<GameObject>& ring : *Sets()[id]) {
        if (ring) ring->SetActive(state);
    }
}

void T_Rings::Fit(int id) {
    // Hiding comes first: Fit(3) turns sets 0 to 5 off, then 3 back on. The other way round, set 3
    // would end up hidden.
    for (int set = 0; set < kSetsHiddenOnFit; ++set) SetRing(set, false);
    SetRing(id, true);
}

GW_REGISTER_COMPONENT(T_Rings) {
    t.field("carID", &T_Rings::carID)
        .field("Ring_0", &T_Rings::Ring_0)
        .field("Ring_1", &T_Rings::Ring_1)
        .field("Ring_2", &T_Rings::Ring_2)
        .field("Ring_3", &T_Rings::Ring_3)
        .field("Ring_4", &T_Rings::Ring_4)
        .field("Ring_5", &T_Rings::Ring_5)
        .field("Ring_6", &T_Rings::Ring_6)
        .field("Ring_7", &T_Rings::Ring_7)
        .field("Ring_8", &T_Rings::Ring_8)
        .field("Ring_9", &T_Rings::Ring_9)
        .field("Ring_10", &T_Rings::Ring_10);
}

}  // namespace gw
