/*
 * Compares the dialogs' state with the one last recorded and acts only on a change, so a second
 * dialog opening over the first hides nothing more.
 */
#include "garage/modal_dialogs.h"

#include <algorithm>

#include "platform/core/registry.h"

namespace gw {

bool ModalDialogs::AnyOpen() const {
    return std::any_of(dialogs.begin(), dialogs.end(), [](const Handle<GameObject>& dialog) {
        return dialog && dialog->activeInHierarchy();
    });
}

void ModalDialogs::LateUpdate() {
    const bool open = AnyOpen();
    if (open == open_) return;
    open_ = open;
    if (open) {
        for (const Handle<GameObject>& object : hides) {
            // Only objects showing now are remembered, so one that was already hidden stays hidden
            // when the dialogs close.
            if (object && object->activeSelf()) {
                object->SetActive(false);
                hidden_.push_back(object);
            }
        }
        return;
    }
    for (const Handle<GameObject>& object : hidden_) {
        if (object) object->SetActive(true);
    }
    hidden_.clear();
}

GW_REGISTER_COMPONENT(ModalDialogs) {
    t.field("dialogs", &ModalDialogs::dialogs).field("hides", &ModalDialogs::hides);
}

}  // namespace gw
