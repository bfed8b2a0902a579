/*
 * Writes the sentence for a failure's cause into a label; Tell does nothing when the panel is gone
 * or carries no such component.
 */
#include "levelplay/failure_reason.h"

#include "levelplay/scene_refs.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace gw {

void FailureReason::Tell(const Handle<GameObject>& failurePanel, FailureCause cause) {
    if (!failurePanel) return;
    if (auto* said = failurePanel->GetComponent<FailureReason>()) said->Show(cause);
}

void FailureReason::Show(FailureCause cause) {
    // A cause other than TimeUp gets the hits sentence.
    SetText(reason, cause == FailureCause::TimeUp ? timeUp : tooManyHits);
}

GW_REGISTER_COMPONENT(FailureReason) {
    t.field("reason", &FailureReason::reason)
        .field("timeUp", &FailureReason::timeUp)
        .field("tooManyHits", &FailureReason::tooManyHits);
}

}  // namespace gw
