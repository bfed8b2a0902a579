/*
 * Prepares the store when the menu wakes, then polls keys each frame, while the remaining public
 * methods are small handlers that buttons call by their registered names. The developer keys
 * change the same store that Awake sets up, so a wipe takes full effect at the next Awake.
 */
#include "menus/main_utility.h"

#include "levelplay/saved_game.h"
#include "levelplay/scene_refs.h"
#include "platform/app/developer_mode.h"
#include "platform/app/open_url.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

namespace gw {
namespace {
constexpr int kDeveloperCoins = 14000;
}  // namespace

void MainUtility::Awake() {
    Prefs& prefs = engine().prefs();
    // The marker is tested first so that an existing save keeps its coins and progress.
    if (!FirstRunDone(prefs)) WriteFirstRunState(prefs, startingScore);
}

void MainUtility::Update() {
    const Input& input = engine().input();
    if (input.GetKeyDown(KeyCode::Escape)) ToggleObject(exitMenu.get());
    // Escape is handled above this return, so it works without developer mode.
    if (!DeveloperMode()) return;
    if (input.GetKeyDown(KeyCode::H)) WipeStore();
    if (input.GetKeyDown(KeyCode::E)) AddDeveloperCoins();
}

void MainUtility::WipeStore() {
    // This removes the first-run marker as well, which is what makes the next Awake write the
    // starting values again.
    engine().prefs().DeleteAll();
    Log::Info("MainUtility: every saved key deleted; the next main menu starts afresh");
}

void MainUtility::AddDeveloperCoins() {
    // Saturates rather than wrapping to a negative balance.
    AddToKey(engine().prefs(), keys::kCoins, kDeveloperCoins);
}

void MainUtility::LoadLevel(std::string name) {
    // The panel goes up first because the load is asynchronous and this scene can stay on screen
    // meanwhile.
    SetActive(Loading, true);
    engine().scenes().LoadSceneAsync(name);
}

void MainUtility::OpenURL(std::string address) {
    OpenUrl(address);
}

void MainUtility::Exit() {
    engine().Quit();
}

void MainUtility::SetTrue(GameObject* target) {
    SetActive(target, true);
}

void MainUtility::SetFalse(GameObject* target) {
    SetActive(target, false);
}

void MainUtility::ToggleObject(GameObject* target) {
    // A null target is ignored, so Escape does nothing when no exit panel is assigned.
    if (target) target->SetActive(!target->activeSelf());
}

GW_REGISTER_COMPONENT(MainUtility) {
    t.field("Loading", &MainUtility::Loading)
        .field("exitMenu", &MainUtility::exitMenu)
        .field("startingScore", &MainUtility::startingScore);
    t.op("LoadLevel", &MainUtility::LoadLevel)
        .op("OpenURL", &MainUtility::OpenURL)
        .op("Exit", &MainUtility::Exit)
        .op("SetTrue", &MainUtility::SetTrue)
        .op("SetFalse", &MainUtility::SetFalse)
        .op("ToggleObject", &MainUtility::ToggleObject);
}

}  // namespace gw
