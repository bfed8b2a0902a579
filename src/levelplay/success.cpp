/*
 * Turns each end-panel button into a change of stored progress, a scene change or a switch of what
 * is shown. The level buttons meet in ChangeLevel, which writes the new level to the preferences
 * and then reloads the scene. Start only launches a coroutine that fills in the manager and its
 * helper, so ActiveHelper does nothing until that has run.
 */
#include "levelplay/success.h"

#include "levelplay/saved_game.h"
#include "levelplay/scene_refs.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/quality_level.h"
#include "services/ads_manager.h"

namespace gw {
namespace {

constexpr int kPressesPerInterstitial = 4;

}  // namespace

void Success::Start() {
    StartCoroutine(FindManager());
}

Routine Success::FindManager() {
    // The level object holding the manager is switched on during the first frame.
    co_await WaitForEndOfFrame{};
    // Replaces whatever the scene file put in manager. If none is active, helper_ stays empty and
    // the help button has no effect.
    manager = ParkingManager::FindActive(engine());
    if (manager) helper_ = manager->Helper;
}

void Success::Continue() {
    ChangeLevel(1);
}

void Success::Continueson() {
    ChangeLevel(-10);
}

void Success::ChangeLevel(int by) {
    AdsManager::RequestInters();
    Prefs& prefs = engine().prefs();
    // Both moves come before the reload, so the scene that starts next finds the new values in the
    // preferences.
    MoveLevelToPlay(prefs, by);
    MoveHighestLevel(prefs, by);
    engine().scenes().ReloadActiveScene();
    Log::Info("levelsuan" + std::to_string(prefs.GetInt(keys::kHighestLevel)));
}

void Success::Retry() {
    AdsManager::RequestInters(InterstitialMoment::Retry);
    engine().scenes().ReloadActiveScene();
}

void Success::giris() {
    AdsManager::RequestInters();
    engine().scenes().LoadScene("giris");
}

void Success::Exit() {
    engine().Quit();
}

void Success::SKIP() {
    // The notice takes the opposite of the answer, so a press that succeeds also clears a notice
    // left by an earlier one.
    SetActive(noAdNotice, !AdsManager::RequestSkip());
}

void Success::highs() {
    SetQualityLevel(2, true);
}

void Success::med() {
    SetQualityLevel(1, true);
}

void Success::low() {
    SetQualityLevel(0, true);
}

void Success::ActiveHelper() {
    if (GameObject* helper = helper_.get()) helper->SetActive(!helper->activeSelf());
}

void Success::bellbtn() {
    Prefs& prefs = engine().prefs();
    const int presses = prefs.GetInt(keys::kAdsCounter);
    // The count is kept in the preferences, so a reload does not restart it. Stored 0, 1 and 2
    // become 1, 2 and 3; a press that finds 3 or more asks for the ad and goes back to 0.
    if (presses < kPressesPerInterstitial - 1) {
        prefs.SetInt(keys::kAdsCounter, presses + 1);
        return;
    }
    AdsManager::RequestInters();
    prefs.SetInt(keys::kAdsCounter, 0);
}

GW_REGISTER_COMPONENT(Success) {
    t.field("LoadingTXT", &Success::LoadingTXT)
        .field("manager", &Success::manager)
        .field("garageName", &Success::garageName)
        .field("noAdNotice", &Success::noAdNotice);
    t.op("Continue", &Success::Continue)
        .op("Continueson", &Success::Continueson)
        .op("Retry", &Success::Retry)
        .op("giris", &Success::giris)
        .op("Exit", &Success::Exit)
        .op("SKIP", &Success::SKIP)
        .op("highs", &Success::highs)
        .op("med", &Success::med)
        .op("low", &Success::low)
        .op("ActiveHelper", &Success::ActiveHelper)
        .op("bellbtn", &Success::bellbtn);
}

}  // namespace gw
