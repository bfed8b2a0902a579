#pragma once
// The garage row of horns: each button calls SelectHorn with its item number.

#include "garage/accessory_selection.h"
#include "garage/t_horn.h"

namespace gw {

class T_HornSelection : public AccessorySelection {
  public:
    Handle<T_Horn> horns;  // the shown machine's, found by UpdateLocks

    void SelectHorn(int id) { Select(id); }

  protected:
    ItemType kind() const override { return ItemType::Horn; }
    AccessoryApplier* LookUpApplier() override;
};

}  // namespace gw
