/*
 * Switches whole groups of on-screen controls on and off. Start gathers the key takers and
 * repeaters of the driving controls, applies the initial panel state and launches a coroutine that
 * picks the part groups at the end of the frame. SwapPanel flips armPanelShown and Apply turns
 * that flag into visibility. Update reads the same flag to know when keys have to be handed on.
 */
#include "machine/machine_panel.h"

#include "machine/cabin.h"
#include "machine/front_arrow.h"
#include "machine/front_bucket.h"
#include "machine/front_lift.h"
#include "machine/machine_kind.h"
#include "machine/rear_arron.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {
namespace {

void Show(const Handle<GameObject>& group, bool shown) {
    if (group) group->SetActive(shown);
}

}  // namespace

void MachinePanel::Start() {
    for (const Handle<GameObject>& control : drivingControls) {
        if (!control) continue;
        for (UiControl* keyed : control->GetComponents<UiControl>()) drivingKeys_.push_back(keyed);
        for (RepeatWhileHeld* repeat : control->GetComponents<RepeatWhileHeld>()) {
            drivingRepeats_.push_back(repeat);
        }
    }
    Apply();
    StartCoroutine(ShowWhatTheMachineHas());
}

Routine MachinePanel::ShowWhatTheMachineHas() {
    // The level's vehicle loader may put the machine in place during the first frame.
    co_await WaitForEndOfFrame{};
    const Engine& e = engine();
    const MachineKind* kind = e.FindObjectOfType<MachineKind>();
    // A scene without a MachineKind counts as a backhoe, so kind is never null once backhoe is
    // false.
    const bool backhoe = kind == nullptr || kind->kind == "backhoe";
    Show(frontControls, backhoe && e.FindObjectOfType<FrontArrow>() != nullptr);
    Show(bucketControls,
         backhoe && (e.FindObjectOfType<FrontBucket>() || e.FindObjectOfType<FrontLift>()));
    Show(rearControls, backhoe && e.FindObjectOfType<RearArron>() != nullptr);
    Show(cabinControls, backhoe && e.FindObjectOfType<Cabin>() != nullptr);
    for (const Handle<GameObject>& group : kindControls) {
        // The test on backhoe comes first because kind may be null when it is true. With a kind of
        // "crane", the four groups above are hidden and only a group named "crane" shows.
        if (group) group->SetActive(!backhoe && group->name == kind->kind);
    }
}

void MachinePanel::Update() {
    // While the driving controls are visible they get their own keys and repeats, and passing them
    // on here as well would act twice in a frame.
    if (!armPanelShown) return;
    // A hidden control takes no keys from the UI, so the panel hands them on itself.
    const Input& input = engine().input();
    for (const Handle<UiControl>& keyed : drivingKeys_) {
        if (keyed && keyed->interactable && keyed->enabled()) keyed->OnKeys(input);
    }
    for (const Handle<RepeatWhileHeld>& repeat : drivingRepeats_) {
        if (repeat && repeat->enabled()) repeat->Repeat();
    }
}

void MachinePanel::SwapPanel() {
    armPanelShown = !armPanelShown;
    Apply();
}

void MachinePanel::Apply() {
    for (const Handle<GameObject>& control : drivingControls) Show(control, !armPanelShown);
    Show(armPanel, armPanelShown);
}

GW_REGISTER_COMPONENT(MachinePanel) {
    t.field("drivingControls", &MachinePanel::drivingControls)
        .field("armPanel", &MachinePanel::armPanel)
        .field("frontControls", &MachinePanel::frontControls)
        .field("bucketControls", &MachinePanel::bucketControls)
        .field("rearControls", &MachinePanel::rearControls)
        .field("cabinControls", &MachinePanel::cabinControls)
        .field("kindControls", &MachinePanel::kindControls)
        .field("armPanelShown", &MachinePanel::armPanelShown);
    t.op("SwapPanel", &MachinePanel::SwapPanel);
}

}  // namespace gw
