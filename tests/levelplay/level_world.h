#pragma once
// A parking level as the shipped level scene holds one: the vehicle with its "Front" and
// "Back" colliders, the manager with its panels and labels, the six volumes of the place,
// two cones, a parked car, a result panel and the ad manager on the recording ad network.
// The volumes and obstacles are driven by calling their physics hooks by hand.

#include <string>

#include "levelplay/parking_manager.h"
#include "platform/physics/collider.h"
#include "platform/prefs/memory_prefs.h"
#include "platform/sdk/recording_ad_network.h"
#include "support/test_world.h"

namespace gw::test {

inline constexpr int kFramesPerSecond = 50;  // frames of 0.02 s

class LevelWorld {
  public:
    LevelWorld();

    // Loads (or reloads) the level scene; the first frame has not run yet.
    void LoadLevel();
    ParkingManager& manager();
    // The first frame: the manager has started (a vehicle parked before it would see 4).
    void Begin() { world.Step(); }
    // All six volumes report the vehicle inside, or the first corner reports it gone.
    void Park();
    void LeaveCorner();
    // The vehicle hits an obstacle ("Cone1", "Cone2", "Car").
    void Hit(const std::string& obstacle);
    void RunSeconds(double seconds) {
        world.Step(static_cast<int>(seconds * kFramesPerSecond + 0.5));
    }
    void RunFrames(int frames) { world.Step(frames); }

    Collider& ColliderOf(const std::string& path);
    std::string TextOf(const std::string& path);
    bool Active(const std::string& path) { return world.Object(path).activeSelf(); }
    bool PlayerFrozen();
    int Int(const std::string& key) const { return prefs.GetInt(key); }

    MemoryPrefs prefs;
    TestWorld world{&prefs, /*withSystems=*/true};
    RecordingAdNetwork* ads = nullptr;
};

}  // namespace gw::test
