/*
 * Supplies the assets garage tests load from and thin wrappers to drive a scene. The constructor
 * writes the body material and machine0 to machine2 first, so a scene given to Load can name them
 * as "material:body" or "prefab:machine1". Call and TextOf find objects by path in the loaded
 * scene, so Load has to come before them.
 */
#include "garage_world.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/ui/text.h"

namespace gw::test {

GarageWorld::GarageWorld() {
    world.assets.Write("materials/body.json", R"({"color": "#F4B000"})");
    for (int id = 0; id < 3; ++id) {
        world.assets.Write("prefabs/machine" + std::to_string(id) + ".json", MachinePrefab(id));
    }
}

std::string MachinePrefab(int id) {
    const std::string car = std::to_string(id);
    // ColorLoader gets its CarID as a quoted string, the T_ components a bare number. Its eight
    // colours give the indices 0 to 7. The null guard and the jump from Ring_1 to Ring_6 leave
    // gaps in the lists.
    return R"({"name": "Machine)" + car + R"(", "tag": "Player", "components": [
        {"type": "T_Exhaust", "fields": {"carID": )" +
           car +
           R"(, "Exhausts": ["Exhaust0", "Exhaust1", "Exhaust2"]}},
        {"type": "T_Guard", "fields": {"carID": )" +
           car + R"(, "Guards": ["Guard0", null]}},
        {"type": "T_Horn", "fields": {"carID": )" +
           car + R"(, "Horns": ["Horn0"]}},
        {"type": "T_Roof", "fields": {"carID": )" +
           car + R"(, "Roofs": ["Roof0"]}},
        {"type": "T_Rings", "fields": {"carID": )" +
           car + R"(, "Ring_0": ["RingA0", "RingB0"],
          "Ring_1": ["RingA1", "RingB1"], "Ring_6": ["RingA6"]}},
        {"type": "ColorLoader", "fields": {"CarID": ")" +
           car +
           R"(", "mat": "material:body", "Colors": ["#FF0000", "#00FF00", "#0000FF", "#FFFFFF",
           "#000000", "#808080", "#FFFF00", "#00FFFF"]}}],
      "children": [{"name": "Exhaust0"}, {"name": "Exhaust1"}, {"name": "Exhaust2"},
        {"name": "Guard0"}, {"name": "Horn0"}, {"name": "Roof0"},
        {"name": "RingA0"}, {"name": "RingB0"}, {"name": "RingA1"}, {"name": "RingB1"},
        {"name": "RingA6"}]})";
}

void GarageWorld::Load(const std::string& objectsJson, const std::string& name) {
    // ASSERT_TRUE returns from this function only: a failed load skips the frame below, but the
    // calling test runs on.
    ASSERT_TRUE(world.Load(R"({"objects": )" + objectsJson + "}", name))
        << world.engine.scenes().lastError();
    world.Step();
}

void GarageWorld::Call(const std::string& path, const std::string& type, const std::string& op,
                       const OpArg& arg) {
    world.Call(path, type, op, arg);
}

std::string GarageWorld::TextOf(const std::string& path) {
    const Text* text = world.Object(path).GetComponent<Text>();
    if (!text) throw std::runtime_error("no text on " + path);
    return text->text;
}

}  // namespace gw::test
