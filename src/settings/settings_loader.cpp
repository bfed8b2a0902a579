#include "settings/settings_loader.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/prefs/prefs.h"
#include "platform/render/quality_level.h"
#include "platform/render/render_system.h"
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
    ApplyImageEffects();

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

void SettingsLoader::LateUpdate() {
    ApplyToCamerasNotYetSet();
}

void SettingsLoader::ApplyImageEffects() {
    // The main camera may not be awake yet (on an object still inactive), or there may be no
    // rendering service to list the cameras; it follows the store all the same.
    const Prefs& prefs = engine().prefs();
    ApplySunShafts(mainCamera.get(), prefs);
    ApplyBloom(mainCamera.get(), prefs);
    set_.clear();
    ApplyToCamerasNotYetSet();
}

void SettingsLoader::ApplyToCamerasNotYetSet() {
    const RenderSystem* render = engine().system<RenderSystem>();
    if (!render) return;
    std::erase_if(set_, [](const Handle<Camera>& camera) { return !camera; });
    const Prefs& prefs = engine().prefs();
    for (Camera* camera : render->cameras()) {
        if (std::find(set_.begin(), set_.end(), camera) != set_.end()) continue;
        ApplySunShafts(camera, prefs);
        ApplyBloom(camera, prefs);
        set_.emplace_back(camera);
    }
}

GW_REGISTER_COMPONENT(SettingsLoader) {
    t.field("AmbiantSound", &SettingsLoader::AmbiantSound)
        .field("mainCamera", &SettingsLoader::mainCamera);
}

}  // namespace gw
