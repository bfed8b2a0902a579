#pragma once
// A machine's horn. HornOn sounds the horn clip chosen for the current vehicle, unless
// the source is already sounding; HornOff switches the source to the air-brake clip and
// plays it, which cuts the horn short. The driving input calls HornOn every frame the
// horn key is held, so a held key sounds the horn again each time the clip ends.
//
// The clip is picked by two saved numbers: the vehicle number under `vehicleKey`
// ("TruckID"), then the horn choice under that number followed by `hornKeySuffix`
// ("2HornID" for vehicle 2). A choice outside `hornClips` (a damaged save, a list shorter
// than the garage's) sounds the first horn rather than nothing. A game whose saved number
// may name a vehicle other than the one that drives gives its own rule for the vehicle
// number once, with SetVehicleRule; every horn then asks that rule instead of `vehicleKey`.

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace gw {

class Prefs;

class Horn : public Component {
  public:
    using VehicleRule = int (*)(const Prefs& prefs);
    // Null goes back to reading `vehicleKey`.
    static void SetVehicleRule(VehicleRule rule);

    Handle<AudioSource> source;  // empty: the AudioSource on this object
    std::vector<AssetRef<AudioClip>> hornClips;
    AssetRef<AudioClip> airBrakeClip;
    std::string vehicleKey = "TruckID";
    std::string hornKeySuffix = "HornID";

    void HornOn();
    void HornOff();
    // The index into hornClips that HornOn plays now; -1 when the list is empty.
    int ChosenClip() const;

    void Awake() override;

  private:
    AudioSource* Source();
    bool warnedNoSource_ = false;
};

}  // namespace gw
