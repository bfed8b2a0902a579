#pragma once
// The garage row of guards: each button calls SelectGuard with its item number.

#include "garage/accessory_selection.h"
#include "garage/t_guard.h"

namespace gw {

class T_GuardSelection : public AccessorySelection {
  public:
    Handle<T_Guard> guards;  // the shown machine's, found by UpdateLocks

    void SelectGuard(int id) { Select(id); }

  protected:
    ItemType kind() const override { return ItemType::Guard; }
    AccessoryApplier* LookUpApplier() override;
};

}  // namespace gw
