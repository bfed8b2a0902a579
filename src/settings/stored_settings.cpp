/*
 * Turns the raw integers in the prefs into usable values and pushes them to the camera, the audio
 * device and the host. The Apply functions take no value but read the prefs themselves, so a
 * caller must store a new choice before applying it. The readers write nothing back, so an
 * out-of-range number stays stored.
 */
#include "settings/stored_settings.h"

#include <algorithm>
#include <iterator>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/bloom_effect.h"
#include "platform/render/camera.h"
#include "platform/render/sun_shafts_effect.h"

namespace gw {
namespace {

template <class Effect>
void Switch(Camera* camera, bool on) {
    if (!camera) return;
    if (auto* effect = camera->GetComponent<Effect>()) effect->SetEnabled(on);
}

}  // namespace

bool IsOn(const Prefs& prefs, const std::string& key) {
    return prefs.GetInt(key) == kOn;
}

void StoreSwitch(Prefs& prefs, const std::string& key, bool on) {
    prefs.SetInt(key, on ? kOn : kOff);
}

int StoredChoice(const Prefs& prefs, const std::string& key, int count) {
    const int stored = prefs.GetInt(key);
    // A count of 4 accepts 0 to 3. A count of 0 accepts nothing, and the 0 returned is then no
    // valid index, so a caller that indexes must rule out an empty list first.
    if (stored >= 0 && stored < count) return stored;
    Log::Warning("Settings: stored \"" + key + "\" " + std::to_string(stored) +
                 " is not one of the " + std::to_string(count) + " choices; using the first");
    return 0;
}

int StoredControlLayoutIndex(const Prefs& prefs) {
    const int stored = prefs.GetInt(keys::kControlType);
    // Searches by value: a stored 3 is found at position 2, while a stored 2 matches nothing.
    const auto* found = std::find(std::begin(kControlLayouts), std::end(kControlLayouts), stored);
    if (found != std::end(kControlLayouts)) {
        return static_cast<int>(found - std::begin(kControlLayouts));
    }
    Log::Warning("Settings: stored \"ControlType\" " + std::to_string(stored) +
                 " is no control layout; showing the steering wheel");
    return 0;
}

int StoredMasterVolume(const Prefs& prefs) {
    // Asking for the key first keeps a stored 0 as silence instead of taking it for unset.
    if (!prefs.HasKey(keys::kMasterVolume)) return 100;
    return std::clamp(prefs.GetInt(keys::kMasterVolume), 0, 100);
}

void ApplySunShafts(Camera* camera, const Prefs& prefs) {
    Switch<SunShaftsEffect>(camera, IsOn(prefs, keys::kShaft));
}

void ApplyBloom(Camera* camera, const Prefs& prefs) {
    Switch<BloomEffect>(camera, IsOn(prefs, keys::kAmplifyColor));
}

void ApplyMasterVolume(Engine& engine) {
    if (auto* audio = engine.system<AudioSystem>()) {
        // The float divisor matters: 50 gives 0.5, where integer division would give 0 for
        // everything below 100.
        audio->device()->SetListenerVolume(StoredMasterVolume(engine.prefs()) / 100.0f);
    }
}

void ApplyFocusPause(Engine& engine) {
    engine.host().SetPauseOnFocusLoss(!IsOn(engine.prefs(), keys::kNoFocusPause));
}

}  // namespace gw
