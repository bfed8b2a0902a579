#include "cargo_world.h"

#include <stdexcept>

#include "platform/core/engine.h"

namespace gw::test {
namespace {

struct Parked {
    const char* name;
    const char* tag;
    float z;
};
constexpr Parked kLoads[] = {
    {"Crate1", "Cargo", -40},   {"Crate2", "Cargo", -50},      {"Trailer1", "OnCargoTrailer", -60},
    {"Rubble1", "kargo2", -70}, {"Stranger", "Untagged", -80}, {"Machine", "Player", -90}};

glm::vec3 ParkedAt(const std::string& load) {
    for (const Parked& parked : kLoads) {
        if (load == parked.name) return {0, 0.5f, parked.z};
    }
    throw std::runtime_error("no load " + load);
}

// A loose load: a body without gravity, parked on its own far from everything.
std::string Load(const Parked& parked) {
    return R"({"name": ")" + std::string(parked.name) + R"(", "tag": ")" + parked.tag +
           R"(", "transform": {"position": [0, 0.5, )" + std::to_string(parked.z) +
           R"(]}, "components": [{"type": "Rigidbody", "fields": {"useGravity": false}},
            {"type": "BoxCollider", "fields": {"size": [0.8, 0.8, 0.8]}}]})";
}

std::string GoalJson(const std::string& name, const std::string& type, float x, int needed,
                     const std::string& finish) {
    const bool stopsMachine = type != "kargo";
    const std::string controls = stopsMachine ? R"(, "arackontrol": "Canvas/Driving",
        "vinckontrol": "Canvas/Crane", "canvas": "Canvas/Interface")"
                                              : R"(, "oks": "Levels/Level0/Arrow")";
    return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(x) +
           R"(, 1.5, 0]}, "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 3, 4]}},
            {"type": ")" +
           type + R"(", "fields": {"kargosayisi": )" + std::to_string(needed) + R"(, "finish": ")" +
           finish + "\"" + controls + "}}]}";
}

}  // namespace

CargoWorld::CargoWorld(const std::string& goalA, const std::string& goalB, int needed) {
    std::string scene =
        R"({"objects": [
          {"name": "Levels", "components": [{"type": "LevelLoader", "fields": {
              "Levels": ["Levels/Level0", "Levels/Level1"]}}], "children": [
            {"name": "Level0", "active": false, "children": [)" +
        GoalJson("GoalA", goalA, 0, needed, "Canvas/FinishA") + "," +
        GoalJson("GoalB", goalB, 20, needed, "Canvas/FinishB") + "," + R"({"name": "Arrow"}]},
            {"name": "Level1", "active": false, "children": [)" +
        GoalJson("GoalC", "kargosistem1", 0, 1, "Canvas/FinishC") + "]}]},";
    for (const Parked& parked : kLoads) scene += Load(parked) + ",";
    scene += R"({"name": "Canvas", "children": [
            {"name": "FinishA", "active": false}, {"name": "FinishB", "active": false},
            {"name": "FinishC", "active": false},
            {"name": "Driving"}, {"name": "Crane"}, {"name": "Interface"},
            {"name": "Buttons", "components": [{"type": "Success"}]}]}]})";
    world.assets.Write("scenes/insaat.json", scene);
    LoadLevel();
}

void CargoWorld::LoadLevel() {
    if (!world.engine.scenes().LoadNow("insaat")) {
        throw std::runtime_error("level scene refused: " + world.engine.scenes().lastError());
    }
    world.Step();
}

std::string CargoWorld::GoalPath(const std::string& name) {
    return std::string(name == "GoalC" ? "Levels/Level1/" : "Levels/Level0/") + name;
}

CargoGoal& CargoWorld::Goal(const std::string& name) {
    auto* goal = world.Object(GoalPath(name)).GetComponent<CargoGoal>();
    if (!goal) throw std::runtime_error(name + " has no cargo goal");
    return *goal;
}

void CargoWorld::MoveInto(const std::string& load, const std::string& goal) {
    Place(load, goal);
    world.Step();
}

void CargoWorld::Place(const std::string& load, const std::string& goal) {
    const Transform& volume = world.Object(GoalPath(goal)).transform();
    world.engine.Teleport(world.Object(load), volume.position(), volume.rotation());
}

void CargoWorld::MoveOut(const std::string& load) {
    world.engine.Teleport(world.Object(load), ParkedAt(load), {1, 0, 0, 0});
    world.Step();
}

}  // namespace gw::test
