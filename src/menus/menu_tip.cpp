/*
 * Hides its own object in Awake when the store holds the dismissed flag; Dismiss sets that flag
 * and hides the object at once.
 */
#include "menus/menu_tip.h"

#include "levelplay/saved_game.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/prefs/prefs.h"

namespace gw {

void MenuTip::Awake() {
    if (engine().prefs().GetInt(keys::kMenuTipDismissed) == kYes) gameObject().SetActive(false);
}

void MenuTip::Dismiss() {
    engine().prefs().SetInt(keys::kMenuTipDismissed, kYes);
    gameObject().SetActive(false);
}

GW_REGISTER_COMPONENT(MenuTip) {
    t.op("Dismiss", &MenuTip::Dismiss);
}

}  // namespace gw
