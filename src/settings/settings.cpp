/*
 * Fills the settings widgets from the stored preferences, then stores each change the player
 * makes. Start does the filling; after that each handler reads its widget and writes the store
 * before anything is applied. Ambient sound and the image effects go through the scene's
 * SettingsLoader, in coroutines that wait for the end of the frame, while quality, resolution,
 * focus pause and volume are applied straight away. The control layout is only stored here.
 */
#include "settings/settings.h"

#include <cmath>
#include <iterator>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/quality_level.h"
#include "settings/settings_loader.h"
#include "settings/stored_settings.h"

namespace gw {
namespace {

// Setting the value without notifying keeps the filling of the screen from counting as a choice by
// the player.
void ShowSwitch(const Handle<Toggle>& toggle, bool on) {
    if (toggle) toggle->SetIsOnWithoutNotify(on);
}

void ShowChoice(const Handle<Dropdown>& dropdown, int index) {
    if (dropdown) dropdown->SetValueWithoutNotify(index);
}

int OptionCount(const Handle<Dropdown>& dropdown) {
    return dropdown ? static_cast<int>(dropdown->options.size()) : 0;
}

}  // namespace

void Settings::Start() {
    Prefs& prefs = engine().prefs();
    // The list must hold the reported modes before the stored choice is shown below, because
    // OptionCount takes the range from it. With no modes reported it keeps the options it came
    // with.
    modes_ = engine().host().DisplayModes();
    if (resolutionDrop && !modes_.empty()) {
        resolutionDrop->options.clear();
        for (const DisplayMode& mode : modes_) resolutionDrop->options.push_back(mode.Label());
    }
    ShowSwitch(AmbientSound, IsOn(prefs, keys::kAmbientSound));
    ShowSwitch(Shaft, IsOn(prefs, keys::kShaft));
    ShowSwitch(amplifyColor, IsOn(prefs, keys::kAmplifyColor));
    // A fresh install plays at the program's own quality, so that is what the list shows.
    ShowChoice(qualityDrop, prefs.HasKey(keys::kQuality)
                                ? StoredChoice(prefs, keys::kQuality, QualitySettings::kLevelCount)
                                : QualityLevel());
    if (resolutionDrop) {
        ShowChoice(resolutionDrop,
                   StoredChoice(prefs, keys::kResolution, OptionCount(resolutionDrop)));
    }
    ShowChoice(controlDrop, StoredControlLayoutIndex(prefs));
    // The store holds the opposite of this switch: kNoFocusPause on shows as off.
    ShowSwitch(focusPause, !IsOn(prefs, keys::kNoFocusPause));
    if (masterVolume) {
        masterVolume->SetValueWithoutNotify(static_cast<float>(StoredMasterVolume(prefs)));
    }
}

void Settings::Set_AmbientSound() {
    StartCoroutine(AmbiantSound_Save());
}

void Settings::Set_Shaft() {
    StartCoroutine(Shaft_Save());
}

void Settings::Set_AmplifyColor() {
    StartCoroutine(amplifyColor_Save());
}

Routine Settings::AmbiantSound_Save() {
    co_await WaitForEndOfFrame{};
    // Read after the wait, so several changes within one frame all store the switch's final state.
    // A missing switch stores as off.
    const bool on = AmbientSound && AmbientSound->isOn;
    // Stored before the loader is looked up, so the choice is kept even in a scene without one.
    StoreSwitch(engine().prefs(), keys::kAmbientSound, on);
    SettingsLoader* loader = FirstLoader();
    AudioSource* ambient = loader ? loader->AmbiantSound.get() : nullptr;
    if (!ambient) co_return;
    if (!on) {
        ambient->Stop();
    } else if (!ambient->isPlaying()) {
        ambient->Play();  // already playing: the bed goes on without starting over
    }
}

Routine Settings::Shaft_Save() {
    co_await WaitForEndOfFrame{};
    // UpdateSettings passes no value on, so the store has to be written before it runs.
    StoreSwitch(engine().prefs(), keys::kShaft, Shaft && Shaft->isOn);
    UpdateSettings();
}

Routine Settings::amplifyColor_Save() {
    co_await WaitForEndOfFrame{};
    StoreSwitch(engine().prefs(), keys::kAmplifyColor, amplifyColor && amplifyColor->isOn);
    UpdateSettings();
}

void Settings::UpdateSettings() {
    // Both effects follow the store, whichever switch changed.
    if (SettingsLoader* loader = FirstLoader()) loader->ApplyImageEffects();
}

SettingsLoader* Settings::FirstLoader() const {
    SettingsLoader* loader = engine().FindObjectOfType<SettingsLoader>();
    if (!loader)
        Log::Warning("Settings: no SettingsLoader in the scene; the choice is stored only");
    return loader;
}

void Settings::SetQualityLevel() {
    if (!qualityDrop) return;
    const int level = qualityDrop->value;
    // The call below needs its ::gw:: prefix: inside the class the bare name finds this method,
    // which takes no arguments.
    engine().prefs().SetInt(keys::kQuality, level);
    ::gw::SetQualityLevel(level, false);
}

void Settings::SetResolution() {
    if (!resolutionDrop) return;
    const int index = resolutionDrop->value;
    // The index is stored even when it matches no reported mode; the bounds test then leaves the
    // display as it is.
    engine().prefs().SetInt(keys::kResolution, index);
    if (index >= 0 && index < static_cast<int>(modes_.size())) {
        engine().host().SetDisplayMode(modes_[index]);
    }
}

void Settings::SetControlType() {
    if (!controlDrop) return;
    const int index = controlDrop->value;
    if (index < 0 || index >= static_cast<int>(std::size(kControlLayouts))) return;
    // What is stored is the entry of kControlLayouts, not the list position, so Start goes through
    // StoredControlLayoutIndex to show it.
    engine().prefs().SetInt(keys::kControlType, kControlLayouts[index]);
}

void Settings::Set_FocusPause() {
    if (!focusPause) return;
    StoreSwitch(engine().prefs(), keys::kNoFocusPause, !focusPause->isOn);
    ApplyFocusPause(engine());
}

void Settings::SetMasterVolume() {
    if (!masterVolume) return;
    // Stored as a whole number: 72.6 becomes 73. ApplyMasterVolume is handed only the engine, so
    // the store is written first.
    engine().prefs().SetInt(keys::kMasterVolume,
                            static_cast<int>(std::lround(masterVolume->value)));
    ApplyMasterVolume(engine());
}

GW_REGISTER_COMPONENT(Settings) {
    t.field("AmbientSound", &Settings::AmbientSound)
        .field("Shaft", &Settings::Shaft)
        .field("amplifyColor", &Settings::amplifyColor)
        .field("resolutionDrop", &Settings::resolutionDrop)
        .field("qualityDrop", &Settings::qualityDrop)
        .field("controlDrop", &Settings::controlDrop)
        .field("focusPause", &Settings::focusPause)
        .field("masterVolume", &Settings::masterVolume);
    t.op("Set_AmbientSound", &Settings::Set_AmbientSound)
        .op("Set_Shaft", &Settings::Set_Shaft)
        .op("Set_AmplifyColor", &Settings::Set_AmplifyColor)
        .op("SetQualityLevel", &Settings::SetQualityLevel)
        .op("SetResolution", &Settings::SetResolution)
        .op("SetControlType", &Settings::SetControlType)
        .op("Set_FocusPause", &Settings::Set_FocusPause)
        .op("SetMasterVolume", &Settings::SetMasterVolume);
}

}  // namespace gw
