/*
 * Drives the game's shipped scenes for scenario tests: it loads a scene, ticks the engine in fixed
 * steps and finds objects by path. Lookups by path go through Object, and a scene, object or
 * component that is missing throws std::runtime_error naming the cause, so callers get references
 * without null checks. The functions that list levels and awards each build a world of their own,
 * leaving the caller's untouched.
 */
#include "shipped_world.h"

#include <cmath>
#include <stdexcept>

#include "levelplay/parking_manager.h"
#include "levelplay/saved_game.h"
#include "menus/level_loader.h"
#include "platform/render/render_system.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace gw::test {

std::string LevelPath(int level) {
    return "Levels/Level" + std::to_string(level);
}

// The scene's loader gives the number of levels and the catalogue gives the kind of each, so the
// catalogue must answer for each index in Levels. No frame is stepped: the lists are read as
// loading left them.
std::vector<LevelKind> ShippedLevels() {
    ShippedWorld world;
    world.Load("insaat");
    const auto* loader = world.Object("Levels").GetComponent<LevelLoader>();
    if (!loader) throw std::runtime_error("the level scene has no level loader on Levels");
    const LevelCatalogue catalogue = LevelCatalogue::Load(world.engine.assets());
    std::vector<LevelKind> kinds;
    for (int level = 0; level < static_cast<int>(loader->Levels.size()); ++level) {
        kinds.push_back(catalogue.At(level).kind);
    }
    return kinds;
}

std::vector<LevelAward> ShippedAwards() {
    ShippedWorld world;
    world.Load("insaat");
    const auto* loader = world.Object("Levels").GetComponent<LevelLoader>();
    if (!loader) throw std::runtime_error("the level scene has no level loader on Levels");
    std::vector<LevelAward> awards;
    for (const auto& level : loader->Levels) {
        // A null entry counts as a level without a manager and throws, so an award's index is its
        // level number.
        const auto* manager = level ? level->GetComponentInChildren<ParkingManager>(true) : nullptr;
        if (!manager) throw std::runtime_error("a level without a parking manager");
        // Filled by position: CollisionScore0, the pay for no hit, lands in threeStars, and
        // CollisionScore3 in noStar.
        awards.push_back({manager->CollisionScore0, manager->CollisionScore1,
                          manager->CollisionScore2, manager->CollisionScore3});
    }
    return awards;
}

// Returns indices in rising order: for kinds A, B, A, asking for A gives 0 and 2. The result is
// empty if none match, and each call loads the scene again.
std::vector<int> ShippedLevels(LevelKind kind) {
    const std::vector<LevelKind> kinds = ShippedLevels();
    std::vector<int> levels;
    for (int level = 0; level < static_cast<int>(kinds.size()); ++level) {
        if (kinds[level] == kind) levels.push_back(level);
    }
    return levels;
}

// The level number goes into the store before the load, so it is there when the scene's components
// start.
void ShippedWorld::LoadLevel(int level) {
    prefs.SetInt(keys::kLevelToPlay, level);
    Load("insaat");
    StepFrames(2);
}

void ShippedWorld::Load(const std::string& scene) {
    if (!engine.scenes().LoadNow(scene)) {
        throw std::runtime_error("scene " + scene + ": " + engine.scenes().lastError());
    }
}

// Rounded because the division may land just under a whole number, where a cast would drop a
// frame: 3.5 s gives 175 frames.
void ShippedWorld::StepSeconds(double seconds) {
    StepFrames(static_cast<int>(std::lround(seconds / kFrame)));
}

void ShippedWorld::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
}

GameObject& ShippedWorld::Object(const std::string& path) {
    GameObject* object = engine.FindPath(path);
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
}

std::string ShippedWorld::TextOf(const std::string& path) {
    const Text* text = Object(path).GetComponent<Text>();
    if (!text) throw std::runtime_error("no text on " + path);
    return text->text;
}

GameObject& ShippedWorld::Machine() {
    GameObject* machine = engine.FindWithTag("Player");
    if (!machine) throw std::runtime_error("no object tagged Player");
    return *machine;
}

// Valid for kDefaultScreenSize only; another screen size can move the point.
glm::vec2 ShippedWorld::ScreenCentreOf(const std::string& path) {
    const UIRect* rect = Object(path).GetComponent<UIRect>();
    if (!rect) throw std::runtime_error("no UI rect on " + path);
    return rect->ScreenRect(kDefaultScreenSize.x, kDefaultScreenSize.y).center();
}

void ShippedWorld::Teleport(GameObject& object, glm::vec3 position, glm::quat rotation) {
    engine.Teleport(object, position, rotation);
}

void ShippedWorld::TeleportTo(GameObject& object, const std::string& targetPath) {
    const Transform& target = Object(targetPath).transform();
    Teleport(object, target.position(), target.rotation());
}

}  // namespace gw::test
