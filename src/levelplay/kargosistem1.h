#pragma once
// The goal of several loads: it stays open and counts every piece that enters, a load that
// leaves and comes back included; a "kargo2" piece that completes it switches the
// machine's controls off.

#include "levelplay/cargo_goal.h"

namespace gw {

class kargosistem1 : public MachineStoppingGoal {
  protected:
    std::span<const DeliveryRule> Rules() const override;
};

}  // namespace gw
