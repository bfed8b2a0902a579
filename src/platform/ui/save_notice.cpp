/*
 * Turns the first problem found into one notice: a failing save hides a damage report, which in
 * turn hides a refused key map. Start and Update both run the same check, and shownNotice_
 * remembers what was last put on the widgets.
 */
#include "platform/ui/save_notice.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"

namespace gw {

void SaveNotice::Follow() {
    const Prefs& prefs = engine().prefs();
    std::string notice;
    if (const std::string problem = prefs.SaveProblem(); !problem.empty()) {
        notice = message + problem;
    } else if (const std::string damage = prefs.DamageReport(); !damage.empty()) {
        notice = damageMessage + damage;
    } else if (const std::string& keys = engine().input().keyMapProblem(); !keys.empty()) {
        notice = controlsMessage + keys;
    }
    // shownNotice_ starts empty, so without a problem this returns before the panel is ever
    // touched; that is why the panel must begin inactive.
    if (notice == shownNotice_) return;
    shownNotice_ = std::move(notice);
    if (Text* text = label.get()) text->text = shownNotice_;
    if (GameObject* shown = panel.get()) shown->SetActive(!shownNotice_.empty());
}

GW_REGISTER_COMPONENT(SaveNotice) {
    t.field("panel", &SaveNotice::panel)
        .field("label", &SaveNotice::label)
        .field("message", &SaveNotice::message)
        .field("damageMessage", &SaveNotice::damageMessage)
        .field("controlsMessage", &SaveNotice::controlsMessage);
}

}  // namespace gw
