#pragma once
// The garage row of exhausts: each button calls SelectExhaust with its item number.

#include "garage/accessory_selection.h"
#include "garage/t_exhaust.h"

namespace gw {

class T_ExhaustSelection : public AccessorySelection {
  public:
    Handle<T_Exhaust> exhausts;  // the shown machine's, found by UpdateLocks

    void SelectExhaust(int id) { Select(id); }

  protected:
    ItemType kind() const override { return ItemType::Exhaust; }
    AccessoryApplier* LookUpApplier() override;
};

}  // namespace gw
