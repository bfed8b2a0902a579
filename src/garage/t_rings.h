#pragma once
// The wheel ring sets of a machine: set k is the list Ring_k, several objects shown
// together. Unlike the other appliers, showing a set does not hide the others: fitting
// first hides sets 0 to 5, the ones the garage sells.

#include <array>
#include <vector>

#include "garage/accessory_applier.h"

namespace gw {

class T_Rings : public AccessoryApplier {
  public:
    using RingSet = std::vector<Handle<GameObject>>;
    RingSet Ring_0, Ring_1, Ring_2, Ring_3, Ring_4, Ring_5, Ring_6, Ring_7, Ring_8, Ring_9, Ring_10;

    static constexpr int kSets = 11;
    static constexpr int kSetsHiddenOnFit = 6;

    ItemType kind() const override { return ItemType::Ring; }
    // Every object of set id to state; a number outside 0..10 does nothing.
    void SetRing(int id, bool state);
    void Fit(int id) override;

  private:
    std::array<RingSet*, kSets> Sets();
};

}  // namespace gw
