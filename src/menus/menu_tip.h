#pragma once
// The main menu's "New here?" tip. It shows on every visit until the player presses its
// GOT IT once; the store then remembers that under "MenuTipDismissed", so the tip stays
// away on later visits and in later runs, until the store is wiped.

#include "platform/core/component.h"

namespace gw {

namespace keys {
inline constexpr const char* kMenuTipDismissed = "MenuTipDismissed";
}  // namespace keys

class MenuTip : public Component {
  public:
    // Before the menu's first frame is drawn, so a dismissed tip never flashes up.
    void Awake() override;
    // GOT IT: hides the tip and remembers it.
    void Dismiss();
};

}  // namespace gw
