/*
 * Refuses scripted actions on a control that is not interactable, logging the object's path, and
 * tests lists of keys against the input.
 */
#include "platform/ui/ui_control.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"

namespace gw {

bool UiControl::AcceptsScriptedInput(const char* action) const {
    if (IsInteractable()) return true;
    Log::Warning(std::string(action) + " on " + gameObject().path() +
                 " ignored: the control is not interactable now");
    return false;
}

// True if at least one listed key went down; an empty list gives false.
bool AnyKeyDown(const Input& input, std::span<const KeyCode> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return input.GetKeyDown(k); });
}

bool AnyKeyHeld(const Input& input, std::span<const KeyCode> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return input.GetKey(k); });
}

}  // namespace gw
