#pragma once
// The garage row of rings: each button calls SelectRing with its item number.

#include "garage/accessory_selection.h"
#include "garage/t_rings.h"

namespace gw {

class T_RingSelection : public AccessorySelection {
  public:
    Handle<T_Rings> rings;  // the shown machine's, found by UpdateLocks

    void SelectRing(int id) { Select(id); }

  protected:
    ItemType kind() const override { return ItemType::Ring; }
    AccessoryApplier* LookUpApplier() override;
};

}  // namespace gw
