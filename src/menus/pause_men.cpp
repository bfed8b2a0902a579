/*
 * Drives a level's pause state. Awake raises the fade overlay, and FadeIn lowers it after fadeTime
 * and sets started, which opens the way for Pause. The time scale is shared by the whole game, so
 * Resume, Retry and Exit each set it back to 1.
 */
#include "menus/pause_men.h"

#include "levelplay/scene_refs.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {
namespace {
constexpr const char* kPleaseWait = "Please Wait...";
}  // namespace

void PauseMen::Awake() {
    if (DrivingInputIs(InputType::Keyboard)) SetActive(mobileControlls, false);
    SetActive(startFade, true);
}

void PauseMen::Start() {
    StartCoroutine(FadeIn());
}

Routine PauseMen::FadeIn() {
    // The previous level may have left the game paused.
    Time::SetTimeScale(1);
    // This wait runs on game time, so the scale has to be 1 before it; at 0 it would not end.
    co_await WaitForSeconds{fadeTime};
    SetActive(startFade, false);
    started = true;
}

void PauseMen::Update() {
    if (!engine().input().GetKeyDown(KeyCode::Escape)) return;
    if (paused_) {
        Resume();
    } else {
        Pause();
    }
}

bool PauseMen::DrivingInputIs(InputType mode) const {
    const auto* input = GetComponent<DrivingInputMode>();
    return input && input->inputType() == mode;
}

void PauseMen::Pause() {
    // A pause during the fade would stop the clock FadeIn waits on and leave the overlay up.
    if (!started) return;
    // Read at the moment of pausing, so Resume can tell controls that were showing from controls
    // already put away.
    controlsShownAtPause_ = mobileControlls && mobileControlls->activeSelf();
    paused_ = true;
    SetActive(PauseMenu, true);
    Time::SetTimeScale(0);
}

void PauseMen::Resume() {
    if (DrivingInputIs(InputType::Mobile) && controlsShownAtPause_) {
        SetActive(mobileControlls, true);
    }
    paused_ = false;
    // Back to the default, so an old pause does not affect a later Resume called without one.
    controlsShownAtPause_ = true;
    SetActive(PauseMenu, false);
    Time::SetTimeScale(1);
}

void PauseMen::Retry() {
    ShowPleaseWait();
    paused_ = false;
    SetActive(PauseMenu, false);
    // The scale survives a scene change, so it is restored before the reload.
    Time::SetTimeScale(1);
    engine().scenes().ReloadActiveScene();
}

void PauseMen::Exit() {
    // The label's object is switched on here as well as given its text, so the message can show
    // even if the label started hidden.
    SetLabelObjectActive(LoadingText, true);
    paused_ = false;
    Time::SetTimeScale(1);
    ShowPleaseWait();
    engine().scenes().LoadScene(garageName);
}

void PauseMen::ShowPleaseWait() {
    SetText(LoadingText, kPleaseWait);
}

void PauseMen::SetTrue(GameObject* target) {
    SetActive(target, true);
}

void PauseMen::SetFalse(GameObject* target) {
    SetActive(target, false);
}

GW_REGISTER_COMPONENT(PauseMen) {
    t.field("PauseMenu", &PauseMen::PauseMenu)
        .field("mobileControlls", &PauseMen::mobileControlls)
        .field("startFade", &PauseMen::startFade)
        .field("LoadingText", &PauseMen::LoadingText)
        .field("garageName", &PauseMen::garageName)
        .field("fadeTime", &PauseMen::fadeTime)
        .field("started", &PauseMen::started);
    t.op("Pause", &PauseMen::Pause)
        .op("Resume", &PauseMen::Resume)
        .op("Retry", &PauseMen::Retry)
        .op("Exit", &PauseMen::Exit)
        .op("SetTrue", &PauseMen::SetTrue)
        .op("SetFalse", &PauseMen::SetFalse);
}

}  // namespace gw
