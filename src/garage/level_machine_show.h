#pragma once
// The machines that levels bring with them (the pallet carrier, ...), shown in the garage so
// that a player knows them before meeting them in their levels. They are not for sale:
// Open puts the first on the stand in place of the shown machine, with a panel that names
// it, says where it is driven and steps through the others; the garage's own controls hide
// meanwhile. Close brings the garage back as it was, with the player's machine on the stand.
// Nothing is saved: "TruckID" and the owned machines stay as they were.

#include <string>
#include <vector>

#include "garage/vehicle_select.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/ui/text.h"

namespace gw {

class LevelMachineShow : public Component {
  public:
    std::vector<AssetRef<Prefab>> machines;
    std::vector<std::string> names;                  // by machine
    std::vector<std::string> levels;                 // where each is driven, in a player's words
    Handle<VehicleSelect> showroom;                  // whose stand it borrows
    Handle<GameObject> panel;                        // shown while the level machines are
    std::vector<Handle<GameObject>> garageControls;  // hidden meanwhile, then as they were
    Handle<Text> nameText;
    Handle<Text> levelsText;

    void Open();
    void Next();
    void Prev();
    void Close();
    bool showing() const { return showing_; }
    int shown() const { return shown_; }

  private:
    void Show(int index);

    bool showing_ = false;
    int shown_ = 0;
    std::vector<bool> controlsWereActive_;
};

}  // namespace gw
