/*
 * Start and Update both run Follow, which compares the store's problem with the last one shown and
 * touches the label and panel only when the two differ.
 */
#include "platform/ui/save_notice.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"

namespace gw {

void SaveNotice::Follow() {
    std::string problem = engine().prefs().SaveProblem();
    // shownProblem_ starts empty, so with no problem at the start the panel keeps its scene state.
    if (problem == shownProblem_) return;
    shownProblem_ = std::move(problem);
    if (Text* text = label.get()) text->text = shownProblem_.empty() ? "" : message + shownProblem_;
    if (GameObject* shown = panel.get()) shown->SetActive(!shownProblem_.empty());
}

GW_REGISTER_COMPONENT(SaveNotice) {
    t.field("panel", &SaveNotice::panel)
        .field("label", &SaveNotice::label)
        .field("message", &SaveNotice::message);
}

}  // namespace gw
