#pragma once
// The horn fitted to a machine: one object per item number, the saved one shown.

#include <vector>

#include "garage/accessory_applier.h"

namespace gw {

class T_Horn : public SingleItemApplier {
  public:
    std::vector<Handle<GameObject>> Horns;

    ItemType kind() const override { return ItemType::Horn; }
    void SetHorn(int id, bool state) { SetItem(id, state); }

  protected:
    std::vector<Handle<GameObject>>& items() override { return Horns; }
};

}  // namespace gw
