#include "settings/settings_loader.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/prefs/prefs.h"
#include "platform/render/quality_level.h"
#include "settings/stored_settings.h"

namespace gw {

void SettingsLoader::Start() {
    Prefs& prefs = engine().prefs();
    if (AudioSource* ambient = AmbiantSound.get()) {
        if (IsOn(prefs, keys::kAmbientSound)) {
            ambient->Play();
        } else {
            ambient->Stop();
        }
    }
    if (!mainCamera) mainCamera = Camera::main();
    ApplySunShafts(mainCamera.get(), prefs);
    ApplyBloom(mainCamera.get(), prefs);

    // A fresh install keeps the program's own quality and window; a load is a moment where
    // reallocating buffers does not show.
    if (prefs.HasKey(keys::kQuality)) {
        SetQualityLevel(StoredChoice(prefs, keys::kQuality, QualitySettings::kLevelCount), true);
    }
    // The window size once, as the game starts: later scenes leave a window resized by hand.
    const bool gameStarting = engine().time().frameCount <= 1;
    const std::vector<DisplayMode> modes = engine().host().DisplayModes();
    if (gameStarting && prefs.HasKey(keys::kResolution) && !modes.empty()) {
        engine().host().SetDisplayMode(
            modes[StoredChoice(prefs, keys::kResolution, static_cast<int>(modes.size()))]);
    }
    ApplyMasterVolume(engine());
    ApplyFocusPause(engine());
}

GW_REGISTER_COMPONENT(SettingsLoader) {
    t.field("AmbiantSound", &SettingsLoader::AmbiantSound)
        .field("mainCamera", &SettingsLoader::mainCamera);
}

}  // namespace gw
