#pragma once
// The exhaust fitted to a machine: one object per item number, the saved one shown.

#include <vector>

#include "garage/accessory_applier.h"

namespace gw {

class T_Exhaust : public SingleItemApplier {
  public:
    std::vector<Handle<GameObject>> Exhausts;

    ItemType kind() const override { return ItemType::Exhaust; }
    void SetExhaust(int id, bool state) { SetItem(id, state); }

  protected:
    std::vector<Handle<GameObject>>& items() override { return Exhausts; }
};

}  // namespace gw
