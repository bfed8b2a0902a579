/*
 * Lends the garage's stand to a list of machines and gives it back. Open records and hides the
 * garage controls, Show swaps the object on the stand and its texts, and Close undoes both.
 * `showing_` guards the order: stepping and closing do nothing before Open.
 */
#include "garage/level_machine_show.h"

#include "garage/garage_keys.h"
#include "levelplay/scene_refs.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {

void LevelMachineShow::Open() {
    // A second Open while showing would record the hidden controls as inactive, and Close would
    // then leave them hidden.
    if (showing_ || machines.empty()) return;
    showing_ = true;
    controlsWereActive_.clear();
    for (const Handle<GameObject>& control : garageControls) {
        // An unset control is recorded as false, so that the flags keep the same indices as
        // `garageControls`.
        controlsWereActive_.push_back(control && control->activeSelf());
        SetActive(control, false);
    }
    SetActive(panel, true);
    Show(0);
}

void LevelMachineShow::Next() {
    // The ends do not wrap: with three machines, Next on index 2 stays there.
    if (showing_ && InRange(shown_ + 1, machines.size())) Show(shown_ + 1);
}

void LevelMachineShow::Prev() {
    if (showing_ && InRange(shown_ - 1, machines.size())) Show(shown_ - 1);
}

void LevelMachineShow::Show(int index) {
    shown_ = index;
    // Removes whichever machine stands there, the player's own or the one shown before. The
    // prefabs must therefore carry the "Player" tag, or the next step would not find them.
    engine().Destroy(engine().FindWithTag("Player"));
    if (const Prefab* machine = machines[index].get()) {
        const Transform* stand = showroom && showroom->point ? showroom->point.get() : &transform();
        engine().Instantiate(*machine, stand->position(), stand->rotation());
    }
    // The text lists may be shorter than `machines`; a missing entry blanks the label so that it
    // does not keep the previous machine's words.
    SetText(nameText, InRange(index, names.size()) ? names[index] : "");
    SetText(levelsText, InRange(index, levels.size()) ? levels[index] : "");
}

void LevelMachineShow::Close() {
    if (!showing_) return;
    showing_ = false;
    SetActive(panel, false);
    for (size_t i = 0; i < garageControls.size() && i < controlsWereActive_.size(); ++i) {
        SetActive(garageControls[i], controlsWereActive_[i]);
    }
    engine().Destroy(engine().FindWithTag("Player"));
    // Comes after the level machine is destroyed, so that the lookup by tag cannot pick the
    // machine put back here.
    if (VehicleSelect* select = showroom.get()) select->ShowOnStand();
}

GW_REGISTER_COMPONENT(LevelMachineShow) {
    t.field("machines", &LevelMachineShow::machines)
        .field("names", &LevelMachineShow::names)
        .field("levels", &LevelMachineShow::levels)
        .field("showroom", &LevelMachineShow::showroom)
        .field("panel", &LevelMachineShow::panel)
        .field("garageControls", &LevelMachineShow::garageControls)
        .field("nameText", &LevelMachineShow::nameText)
        .field("levelsText", &LevelMachineShow::levelsText);
    t.op("Open", &LevelMachineShow::Open)
        .op("Next", &LevelMachineShow::Next)
        .op("Prev", &LevelMachineShow::Prev)
        .op("Close", &LevelMachineShow::Close);
}

}  // namespace gw
