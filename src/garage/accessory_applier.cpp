/*
 * Shows a machine's saved accessory at creation, and swaps single-object items by hiding the whole
 * list before showing one.
 */
#include "garage/accessory_applier.h"

#include "garage/garage_keys.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"

namespace gw {

void AccessoryApplier::Start() {
    Fit(engine().prefs().GetInt(ChoiceKey(carID, ItemWord(kind()))));
}

void SingleItemApplier::SetItem(int id, bool state) {
    std::vector<Handle<GameObject>>& list = items();
    for (const Handle<GameObject>& item : list) {
        if (item) item->SetActive(false);
    }
    // An id outside the list, or an empty slot, leaves every item hidden.
    if (InRange(id, list.size()) && list[id]) list[id]->SetActive(state);
}

}  // namespace gw
