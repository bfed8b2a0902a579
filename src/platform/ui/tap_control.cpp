/*
 * Ends a press, clearing it before OnTap runs, and taps only if released over the control.
 */
#include "platform/ui/tap_control.h"

#include <utility>

namespace gw {

void TapControl::OnPointerUp(const PointerEvent&, bool overSelf) {
    if (std::exchange(pointerDown_, false) && overSelf) OnTap();
}

}  // namespace gw
