// The target marker over the real physics: its colour while empty and while a "Cargo" load
// is inside, and its own copy of the paint.

#include <string>

#include <gtest/gtest.h>

#include "levelplay/target_change_color.h"
#include "platform/prefs/memory_prefs.h"
#include "platform/render/mesh_renderer.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

const glm::vec4 kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

// colours is raw JSON placed after the _rend list, so it is either empty or begins with a comma,
// as in ', "baseColor": "#FF0000"'. _rend names the marker itself, which makes its own renderer
// the one that is painted.
std::string MarkerJson(const std::string& name, float x, const std::string& colours) {
    return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(x) +
           R"(, 1.5, 0]}, "components": [
          {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 3, 4]}},
          {"type": "MeshRenderer", "fields": {"mesh": "plane", "material": "material:paint"}},
          {"type": "targetChangeColor", "fields": {"_rend": [")" +
           name + "\"]" + colours + "}}]}";
}

// With gravity off a load stays at the height it is put, so only the tests' moves take it in or
// out.
std::string LoadJson(const std::string& name, const std::string& tag, float z) {
    return R"({"name": ")" + name + R"(", "tag": ")" + tag +
           R"(", "transform": {"position": [0, 0.5, )" + std::to_string(z) +
           R"(]}, "components": [{"type": "Rigidbody", "fields": {"useGravity": false}},
            {"type": "BoxCollider", "fields": {"size": [0.8, 0.8, 0.8]}}]})";
}

// The first marker's volume reaches 2 m from the origin in x and z, and the loads wait at z = -40
// and beyond, so it starts empty. The second marker stands 20 m away, clear of every move.
class Markers {
  public:
    explicit Markers(const std::string& colours = "") {
        // The paint file is grey, so a blue or green reading has to come from the marker
        // component.
        world.assets.Write("materials/paint.json", R"({"color": "#808080"})");
        const std::string scene =
            R"({"objects": [)" + MarkerJson("Marker", 0, colours) + "," +
            MarkerJson("Other", 20, "") + "," + LoadJson("Crate1", "Cargo", -40) + "," +
            LoadJson("Crate2", "Cargo", -50) + "," + LoadJson("Rubble", "kargo2", -60) + "]}";
        EXPECT_TRUE(world.Load(scene));
        world.Step();
    }
    void Move(const std::string& load, glm::vec3 to) {
        // The quaternion is the identity, w first: loads arrive unturned.
        world.engine.Teleport(world.Object(load), to, {1, 0, 0, 0});
        world.Step();
    }
    void MoveIn(const std::string& load) { Move(load, {0, 1.5f, 0}); }
    void MoveOut(const std::string& load) { Move(load, {0, 0.5f, -100}); }
    glm::vec4 Colour(const std::string& marker = "Marker") {
        return world.Object(marker).GetComponent<MeshRenderer>()->sharedMaterial()->color;
    }

    MemoryPrefs prefs;
    TestWorld world{&prefs, /*withSystems=*/true};
};

TEST(TargetChangeColorTest, AMarkerWithoutColoursShowsBlueWhenEmptyAndGreenWithACargoInside) {
    Markers level;
    EXPECT_EQ(level.Colour(), kBlue);
    level.MoveIn("Rubble");  // not a "Cargo" load
    EXPECT_EQ(level.Colour(), kBlue);
    level.MoveIn("Crate1");
    EXPECT_EQ(level.Colour(), kGreen);
    // Rubble leaves while the crate is inside, and the marker stays green: only a "Cargo" load
    // leaving resets it.
    level.MoveOut("Rubble");
    EXPECT_EQ(level.Colour(), kGreen);
    level.MoveOut("Crate1");
    EXPECT_EQ(level.Colour(), kBlue);
}

TEST(TargetChangeColorTest, OneOfTwoLoadsLeavingShowsTheBaseColourWithTheOtherStillInside) {
    Markers level;
    level.MoveIn("Crate1");
    // Set 1 m aside in x and z, the 0.8 m box clears Crate1 by 0.2 m and still lies within the
    // volume.
    level.Move("Crate2", {1, 1.5f, 1});
    level.MoveOut("Crate1");
    EXPECT_EQ(level.Colour(), kBlue);
    // More frames with Crate2 at rest inside do not bring green back; staying in the volume is not
    // enough.
    level.world.Step(10);
    EXPECT_EQ(level.Colour(), kBlue);
}

TEST(TargetChangeColorTest, SceneColoursShowAsWrittenAndEachMarkerKeepsItsOwnPaint) {
    Markers level(R"(, "baseColor": "#FF0000", "finishColor": "#FFFF00")");
    EXPECT_EQ(level.Colour(), glm::vec4(1, 0, 0, 1));
    level.MoveIn("Crate1");
    EXPECT_EQ(level.Colour(), glm::vec4(1, 1, 0, 1));
    // The other marker shares the paint file but not the change.
    EXPECT_EQ(level.Colour("Other"), kBlue);
    // Crate1 is still inside, so this call alone brings the base colour back.
    level.world.Call("Marker", "targetChangeColor", "ChangeColor");
    EXPECT_EQ(level.Colour(), glm::vec4(1, 0, 0, 1));
}

TEST(TargetChangeColorTest, TheInstanceIsTheMarkerMadeLast) {
    Markers level;
    // "Other" comes after "Marker" in the scene text, and the later one holds the shared Instance.
    EXPECT_EQ(targetChangeColor::Instance.get(),
              level.world.Object("Other").GetComponent<targetChangeColor>());
}

}  // namespace
}  // namespace gw::test
