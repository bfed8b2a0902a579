#pragma once
// What the accessory appliers on a machine share: the vehicle number whose saved choice
// they show, and how one item is fitted. At creation each shows the saved item of its kind.

#include <vector>

#include "garage/item_type.h"
#include "platform/core/component.h"

namespace gw {

class AccessoryApplier : public Component {
  public:
    int carID = 0;

    virtual ItemType kind() const = 0;
    // Shows item id as the garage's pick does (a preview or a choice).
    virtual void Fit(int id) = 0;

    void Start() override;
};

// The kinds with one object per item: fitting one hides the others.
class SingleItemApplier : public AccessoryApplier {
  public:
    void Fit(int id) override { SetItem(id, true); }

  protected:
    // Every item off, then item id (when the list has it) to state.
    void SetItem(int id, bool state);
    virtual std::vector<Handle<GameObject>>& items() = 0;
};

}  // namespace gw
