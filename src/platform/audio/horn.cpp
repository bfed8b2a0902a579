/*
 * Plays a horn clip chosen from saved preferences, or the air-brake clip, through a single
 * AudioSource. HornOn and HornOff both reach it through Source(), which looks the component up
 * when the handle is empty, and both do nothing without one. ChosenClip reads the preferences anew
 * on each HornOn that gets past the isPlaying check, so a changed choice takes effect at the next
 * sounding.
 */
#include "platform/audio/horn.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

namespace gw {
namespace {

// Set from the game's static initialisers, so it is made on first use.
Horn::VehicleRule& Rule() {
    static Horn::VehicleRule rule = nullptr;
    return rule;
}

}  // namespace

void Horn::SetVehicleRule(VehicleRule rule) {
    Rule() = rule;
}

void Horn::Awake() {
    if (!source) source = GetComponent<AudioSource>();
}

AudioSource* Horn::Source() {
    // A source added after the horn woke, or one replaced since, is found on first use.
    if (!source) source = GetComponent<AudioSource>();
    // HornOn can run every frame, so the flag keeps this to one warning per horn.
    if (!source && !warnedNoSource_) {
        Log::Warning("Horn on " + gameObject().path() + " has no AudioSource: it stays silent");
        warnedNoSource_ = true;
    }
    return source.get();
}

int Horn::ChosenClip() const {
    if (hornClips.empty()) return -1;
    const Prefs& prefs = engine().prefs();
    const int vehicle = Rule() ? Rule()(prefs) : prefs.GetInt(vehicleKey);
    const int choice = prefs.GetInt(std::to_string(vehicle) + hornKeySuffix);
    // With three clips a saved 2 is kept, while 3 or -1 becomes 0.
    const bool inList = choice >= 0 && choice < static_cast<int>(hornClips.size());
    return inList ? choice : 0;
}

void Horn::HornOn() {
    AudioSource* audio = Source();
    if (!audio || audio->isPlaying()) return;
    const int clip = ChosenClip();
    if (clip < 0) return;
    audio->clip = hornClips[clip];
    audio->Play();
}

void Horn::HornOff() {
    AudioSource* audio = Source();
    if (!audio) return;
    audio->clip = airBrakeClip;
    audio->Play();
}

GW_REGISTER_COMPONENT(Horn) {
    t.field("source", &Horn::source)
        .field("hornClips", &Horn::hornClips)
        .field("airBrakeClip", &Horn::airBrakeClip)
        .field("vehicleKey", &Horn::vehicleKey)
        .field("hornKeySuffix", &Horn::hornKeySuffix);
    t.op("HornOn", &Horn::HornOn).op("HornOff", &Horn::HornOff);
}

}  // namespace gw
