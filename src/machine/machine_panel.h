#pragma once
// The on-screen controls of the machine's working parts. One button swaps the right-hand
// driving controls for the arm panel and back, so neither ever covers the other or the
// middle of the view. Once the machine is in place, each group of controls shows only
// when the machine has the parts it works. A machine of another kind than the backhoe
// loader (its `MachineKind`) gets the group named after its kind instead, with the
// words for its own parts. The driving controls' keys keep driving while the arm panel
// covers them: W still drives with the panel open.

#include <vector>

#include "machine/repeat_while_held.h"
#include "platform/core/component.h"
#include "platform/ui/ui_control.h"

namespace gw {

class MachinePanel : public Component {
  public:
    std::vector<Handle<GameObject>> drivingControls;  // hidden while the arm panel shows
    Handle<GameObject> armPanel;
    Handle<GameObject> frontControls;              // need the front loader arm
    Handle<GameObject> bucketControls;             // need the front bucket and lift
    Handle<GameObject> rearControls;               // need the rear arm
    Handle<GameObject> cabinControls;              // need the cabin's doors
    std::vector<Handle<GameObject>> kindControls;  // each named after the kind it serves
    bool armPanelShown = false;

    void SwapPanel();

    void Start() override;
    void Update() override;

  private:
    Routine ShowWhatTheMachineHas();
    void Apply();

    // The driving controls' key takers, kept from the start.
    std::vector<Handle<UiControl>> drivingKeys_;
    std::vector<Handle<RepeatWhileHeld>> drivingRepeats_;
};

}  // namespace gw
