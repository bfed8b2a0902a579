#pragma once
// The roof fitted to a machine: one object per item number, the saved one shown.

#include <vector>

#include "garage/accessory_applier.h"

namespace gw {

class T_Roof : public SingleItemApplier {
  public:
    std::vector<Handle<GameObject>> Roofs;

    ItemType kind() const override { return ItemType::Roof; }
    void SetRoof(int id, bool state) { SetItem(id, state); }

  protected:
    std::vector<Handle<GameObject>>& items() override { return Roofs; }
};

}  // namespace gw
