#pragma once
// What the garage's five accessory rows share. Picking an owned item fits it on the shown
// machine and saves it as that machine's choice; picking a locked one fits it as a preview
// and opens the shop window with the purchase pending. Lock overlays show on every item
// the machine does not own.

#include "garage/accessory_applier.h"
#include "garage/t_shop.h"
#include "platform/core/component.h"

namespace gw {

class AccessorySelection : public Component {
  public:
    Handle<T_Shop> tShop;  // found in the scene at creation

    void UpdateLocks();
    void Start() override;

  protected:
    virtual ItemType kind() const = 0;
    // Finds the shown machine's applier of this kind anew and keeps it; null when none.
    virtual AccessoryApplier* LookUpApplier() = 0;
    void Select(int id);
};

}  // namespace gw
