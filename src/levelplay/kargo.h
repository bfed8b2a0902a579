#pragma once
// The single-load goal: the first "Cargo" piece hides the goal's arrow and closes the goal,
// which counts nothing after it; "kargo2" pieces count while it is open; loads riding on a
// trailer are not taken.

#include "levelplay/cargo_goal.h"

namespace gw {

class kargo : public CargoGoal {
  public:
    Handle<GameObject> oks;  // the arrow over the goal

  protected:
    std::span<const DeliveryRule> Rules() const override;
    void HideArrow() override;
};

}  // namespace gw
