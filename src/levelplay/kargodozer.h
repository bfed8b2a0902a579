#pragma once
// The dozer's goal: the first "Cargo" piece closes it, loads on a trailer and "kargo2"
// pieces count, and a "kargo2" piece that completes it switches the machine's controls off.

#include "levelplay/cargo_goal.h"

namespace gw {

class kargodozer : public MachineStoppingGoal {
  protected:
    std::span<const DeliveryRule> Rules() const override;
};

}  // namespace gw
