/*
 * Counts tagged loads entering a goal's trigger and shows the finish object once enough have
 * arrived. An entering collider is matched to a rule, counted and saved, and only then tested for
 * completion. The saved count is shared, so Update's reading brings in other goals' deliveries:
 * with 3 needed and 2 delivered elsewhere, one piece here completes this goal.
 */
#include "levelplay/cargo_goal.h"

#include <string>

#include "levelplay/saved_game.h"
#include "levelplay/scene_refs.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/prefs/prefs.h"

namespace gw {

void CargoGoal::Awake() {
    Prefs& prefs = engine().prefs();
    prefs.DeleteKey(keys::kCargoCount);
    sayi = prefs.GetInt(keys::kCargoCount);
}

void CargoGoal::Update() {
    sayi = engine().prefs().GetInt(keys::kCargoCount);
}

void CargoGoal::start() {
    Prefs& prefs = engine().prefs();
    prefs.SetInt(keys::kCargoCount, 0);
    prefs.Save();
}

void CargoGoal::OnTriggerEnter(Collider& other) {
    const DeliveryRule* rule = RuleFor(other);
    if (!rule) return;
    Count(*rule);
    // Depends on the rule alone, so the volume closes even when more pieces are still needed.
    if (rule->closesGoal) CloseVolume();
    // Test must stay on the left: it also shows the finish object, which a rule without
    // stopsMachine would otherwise skip.
    if (Test() && rule->stopsMachine) SwitchOffControls();
}

const CargoGoal::DeliveryRule* CargoGoal::RuleFor(const Collider& entering) const {
    // The entering collider's own object carries the tag, as with the machine's parts.
    for (const DeliveryRule& rule : Rules()) {
        if (entering.CompareTag(rule.tag)) return &rule;
    }
    return nullptr;
}

void CargoGoal::Count(const DeliveryRule& rule) {
    sayi = SaturatingAdd(sayi, 1);
    if (rule.hidesArrow) HideArrow();
    Prefs& prefs = engine().prefs();
    prefs.SetInt(keys::kCargoCount, sayi);
    prefs.Save();
    Log::Info("Kargo Bırakıldı" + std::to_string(sayi));
}

bool CargoGoal::Test() {
    if (sayi < kargosayisi) return false;
    Log::Info("Level Tamamlandı");
    SetActive(finish, true);
    return true;
}

void CargoGoal::CloseVolume() {
    auto* volume = GetComponent<BoxCollider>();
    if (!volume) return;
    // Off at once, so that nothing else entering in this physics step counts either.
    volume->SetEnabled(false);
    engine().Destroy(volume);
}

void MachineStoppingGoal::SwitchOffControls() {
    SetActive(arackontrol, false);
    SetActive(vinckontrol, false);
    SetActive(canvas, false);
}

}  // namespace gw
