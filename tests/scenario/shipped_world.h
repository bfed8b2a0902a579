#pragma once
// An engine with every service over the shipped assets folder and an in-memory store: the
// game's own scenes load as the executable loads them, and frames step at a fixed 0.02 s.

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "levelplay/level_catalogue.h"
#include "platform/core/engine.h"
#include "platform/prefs/memory_prefs.h"

namespace gw::test {

// Levels 0 to 23 are the parking levels; the cargo and route levels follow them.
inline constexpr int kParkingLevelCount = 24;
inline constexpr double kFrame = 0.02;

class ShippedWorld {
  public:
    ShippedWorld() = default;

    // Loads "insaat" with this level stored and runs the first two frames: the level loader
    // shows the level, then the level's own components (manager, vehicle loader) start.
    void LoadLevel(int level);
    void Load(const std::string& scene);
    void StepSeconds(double seconds);
    void StepFrames(int frames);

    GameObject& Object(const std::string& path);
    std::string TextOf(const std::string& path);
    bool Active(const std::string& path) { return Object(path).activeSelf(); }
    GameObject& Machine();
    // Puts the object on this pose as a scripted teleport does: bodies take it and stop.
    void Teleport(GameObject& object, glm::vec3 position, glm::quat rotation);
    void TeleportTo(GameObject& object, const std::string& targetPath);
    // A key held down from the next frame on, or let go.
    void Key(KeyCode key, bool down) { engine.input().SetKeyState(key, down); }
    // A key pressed for one frame and let go in the next, as a quick tap does.
    void Press(KeyCode key) {
        Key(key, true);
        StepFrames(1);
        Key(key, false);
        StepFrames(1);
    }
    // The middle of a UI object on the default screen, where a finger would press it.
    glm::vec2 ScreenCentreOf(const std::string& path);

    MemoryPrefs prefs;
    Engine engine{EngineOptions{{}, &prefs, true}};
};

std::string LevelPath(int level);
// The kind of each level of the shipped level scene, in level order, as the level list
// gives it: as many entries as the scene's level loader lists levels.
std::vector<LevelKind> ShippedLevels();
// The numbers of the shipped levels of that kind.
std::vector<int> ShippedLevels(LevelKind kind);

// What a win of each shipped level pays, in level order: for no hit, one, two and three.
struct LevelAward {
    int threeStars = 0;
    int twoStars = 0;
    int oneStar = 0;
    int noStar = 0;
};
std::vector<LevelAward> ShippedAwards();

// What each control layout ("ControlType") shows of the steering controls.
struct ControlLayoutCase {
    int controlType;
    bool wheel;
    bool arrows;
};
inline constexpr ControlLayoutCase kControlLayouts[] = {
    {0, true, false}, {1, false, true}, {3, false, false}};

}  // namespace gw::test
