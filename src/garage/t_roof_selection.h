#pragma once
// The garage row of roofs: each button calls SelectRoof with its item number.

#include "garage/accessory_selection.h"
#include "garage/t_roof.h"

namespace gw {

class T_RoofSelection : public AccessorySelection {
  public:
    Handle<T_Roof> roofs;  // the shown machine's, found by UpdateLocks

    void SelectRoof(int id) { Select(id); }

  protected:
    ItemType kind() const override { return ItemType::Roof; }
    AccessoryApplier* LookUpApplier() override;
};

}  // namespace gw
