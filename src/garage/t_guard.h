#pragma once
// The guard fitted to a machine: one object per item number, the saved one shown.

#include <vector>

#include "garage/accessory_applier.h"

namespace gw {

class T_Guard : public SingleItemApplier {
  public:
    std::vector<Handle<GameObject>> Guards;

    ItemType kind() const override { return ItemType::Guard; }
    void SetGuard(int id, bool state) { SetItem(id, state); }

  protected:
    std::vector<Handle<GameObject>>& items() override { return Guards; }
};

}  // namespace gw
