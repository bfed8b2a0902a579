#pragma once
// Two cargo levels in a level scene, on the real physics. Level 0 has two goal volumes (A and
// B) whose goal components a test chooses, with a finish object each, the arrow and the
// controls they switch; level 1 has one kargosistem1 goal (C) that needs one piece. Loose
// loads of every tag are parked far apart, without gravity, for a test to move into a volume
// and out again. The level loader shows the level stored under "TruckLevelID", and the
// result panel's buttons retry or continue through the level scene's reload.

#include <string>

#include <glm/vec3.hpp>

#include "levelplay/cargo_goal.h"
#include "platform/prefs/memory_prefs.h"
#include "support/test_world.h"

namespace gw::test {

class CargoWorld {
  public:
    // The component types of goals A and B, and the pieces each needs.
    explicit CargoWorld(const std::string& goalA = "kargosistem1",
                        const std::string& goalB = "kargosistem1", int needed = 2);

    // Loads (or reloads) the level scene and runs its first frame, which shows the level.
    void LoadLevel();
    CargoGoal& Goal(const std::string& name);  // "GoalA", "GoalB", "GoalC"
    static std::string GoalPath(const std::string& name);
    // The load ("Crate1", "Crate2", "Trailer1", "Rubble1", "Stranger", "Machine") moved
    // into the goal's volume, or back to where it was parked; the frame after runs.
    void MoveInto(const std::string& load, const std::string& goal);
    // The same without the frame: several loads placed so arrive in one physics step.
    void Place(const std::string& load, const std::string& goal);
    void MoveOut(const std::string& load);
    void RunFrames(int frames) { world.Step(frames); }
    bool Active(const std::string& path) { return world.Object(path).activeSelf(); }
    bool Exists(const std::string& path) { return world.engine.FindPath(path) != nullptr; }
    int Count() const { return prefs.GetInt("sayi"); }

    MemoryPrefs prefs;
    TestWorld world{&prefs, /*withSystems=*/true};
};

}  // namespace gw::test
