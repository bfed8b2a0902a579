// The trailer area's view over the real physics: the camera switch and lock while the
// machine is inside, the checkpoints it reveals and the help arrow it takes away.

#include <string>

#include <gtest/gtest.h>

#include "levelplay/trailer_camera.h"
#include "platform/prefs/memory_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/camera_switcher.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// Builds a yard with three listed cameras, the area's trigger, a machine tagged Player and a crate
// tagged Cargo. Both bodies start far outside the trigger and have no gravity, so they stay where
// a test puts them.
class TrailerArea {
  public:
    // `view` names the area's own camera, or is empty for a camera in the switcher's list.
    explicit TrailerArea(const std::string& cameraIndex = "2", const std::string& view = "") {
        // The text is spliced in after the checkPoints field, so it brings its own leading comma.
        // With an empty view the field is left out altogether rather than set to an empty path.
        const std::string viewField = view.empty() ? "" : R"(, "view": ")" + view + "\"";
        // cameraIndex goes into the scene unquoted, so it must be the text of a JSON number such
        // as 2.
        EXPECT_TRUE(world.Load(R"({"objects": [
          {"name": "Cameras", "children": [
            {"name": "Follow", "components": [{"type": "Camera"}]},
            {"name": "Top", "components": [{"type": "Camera", "enabled": false}]},
            {"name": "Trailer", "components": [{"type": "Camera", "enabled": false}]}]},
          {"name": "GameControl", "components": [{"type": "CameraSwitcher", "fields": {
              "cameras": ["Cameras/Follow", "Cameras/Top", "Cameras/Trailer"]}}]},
          {"name": "Route", "children": [{"name": "First"}]},
          {"name": "Arrow"},
          {"name": "Area", "transform": {"position": [0, 0.6, 0]}, "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [5, 1.2, 9]}},
            {"type": "TrailerCamera", "fields": {"cameraIndex": )" +
                               cameraIndex + R"(, "helpArrow": "Arrow", "checkPoints": "Route")" +
                               viewField + R"(}}],
           "children": [{"name": "View", "components": [{"type": "Camera", "enabled": false}]}]},
          {"name": "Machine", "tag": "Player", "transform": {"position": [0, 1.3, -40]},
           "components": [{"type": "Rigidbody", "fields": {"useGravity": false}},
                          {"type": "BoxCollider", "fields": {"size": [2.5, 1.3, 4.5]}}]},
          {"name": "Crate", "tag": "Cargo", "transform": {"position": [0, 0.5, -60]},
           "components": [{"type": "Rigidbody", "fields": {"useGravity": false}},
                          {"type": "BoxCollider"}]}]})"));
        world.Step();
    }
    // Puts a body at x 0 and the given z, unrotated, then steps once so that the physics can
    // notice the overlap. The trigger reaches 4.5 either way along z and the machine 2.25, so they
    // overlap while z is within 6.75: 0 is inside and -40 well outside.
    void Move(const std::string& body, float z) {
        world.engine.Teleport(world.Object(body), {0, 1.3f, z}, {1, 0, 0, 0});
        world.Step();
    }
    CameraSwitcher& Switcher() {
        return *world.Object("GameControl").GetComponent<CameraSwitcher>();
    }
    bool On(const std::string& camera) {
        return world.Object(camera).GetComponent<Camera>()->enabled();
    }

    // Declared before the world, which is given its address: members are destroyed in reverse
    // order, so the prefs outlive the world that uses them.
    MemoryPrefs prefs;
    TestWorld world{&prefs, /*withSystems=*/true};
};

TEST(TrailerCameraTest, TheMachineInsideHasTheAreasCameraLockedAndEveryEntryLocksItAgain) {
    TrailerArea area;
    // The route is active in the scene as written, so finding it off after the first step shows
    // that the area hid it.
    EXPECT_FALSE(area.world.Object("Route").activeSelf());
    // The scene names no switcher in the area's fields, so the area has to have found this one by
    // itself.
    EXPECT_EQ(area.world.Object("Area").GetComponent<TrailerCamera>()->manager.get(),
              &area.Switcher());
    // This leaves camera 1 chosen, yet the checks after driving out expect camera 0: leaving goes
    // to the first camera of the list, not back to the player's last choice.
    area.Switcher().NextCamera();  // the player looks from above before driving in
    // The second round starts with the route already shown and the arrow already gone, so entering
    // must cope with both and still take the lock again.
    for (int entry = 1; entry <= 2; ++entry) {
        SCOPED_TRACE("entry " + std::to_string(entry));
        area.Move("Machine", 0);
        EXPECT_EQ(area.Switcher().currentCamera(), 2);
        EXPECT_TRUE(area.On("Cameras/Trailer"));
        area.Switcher().NextCamera();
        EXPECT_EQ(area.Switcher().currentCamera(), 2) << "the choice is locked inside";
        EXPECT_TRUE(area.world.Object("Route").activeSelf());
        EXPECT_EQ(area.world.engine.FindPath("Arrow"), nullptr);
        area.Move("Machine", -40);
        EXPECT_EQ(area.Switcher().currentCamera(), 0);
        EXPECT_TRUE(area.On("Cameras/Follow"));
        EXPECT_TRUE(area.Switcher().allowChange);
        EXPECT_TRUE(area.world.Object("Route").activeSelf());
    }
}

// The crate has a body and a collider and is put at the same spot as the machine would be. What
// sets it apart is its tag, so neither the camera, the lock, the route nor the arrow may change.
TEST(TrailerCameraTest, OnlyTheMachineSwitchesTheView) {
    TrailerArea area;
    area.Move("Crate", 0);
    EXPECT_EQ(area.Switcher().currentCamera(), 0);
    EXPECT_TRUE(area.Switcher().allowChange);
    EXPECT_FALSE(area.world.Object("Route").activeSelf());
    EXPECT_NE(area.world.engine.FindPath("Arrow"), nullptr);
}

TEST(TrailerCameraTest, TheAreasOwnCameraIsInTheSwitchersListOnlyWhileTheMachineIsInside) {
    // Index 4 lies past the end of the list, whose three cameras have the indices 0 to 2, so the
    // list has to have five places for the lent camera.
    TrailerArea area("4", "Area/View");
    CameraSwitcher& switcher = area.Switcher();
    // Four presses are more than the list has cameras, so the choice goes round past its end
    // without ever landing on the area's own view.
    for (int press = 0; press < 4; ++press) {
        switcher.NextCamera();
        EXPECT_FALSE(area.On("Area/View")) << "press " << press;
    }
    while (switcher.currentCamera() != 0) switcher.NextCamera();
    area.Move("Machine", 0);
    EXPECT_EQ(switcher.currentCamera(), 4);
    EXPECT_TRUE(area.On("Area/View"));
    EXPECT_FALSE(area.On("Cameras/Follow"));
    area.Move("Machine", -40);
    EXPECT_FALSE(area.On("Area/View"));
    EXPECT_TRUE(area.On("Cameras/Follow"));
    // The list keeps its length after the machine has left; the lent place is emptied instead of
    // removed.
    ASSERT_EQ(switcher.cameras.size(), 5u);
    EXPECT_FALSE(switcher.cameras[4]);
    // Lent over a camera of the list, it gives that one its place back.
    TrailerArea overTop("1", "Area/View");
    // This area has its own world, apart from the first one. Index 1 belongs to the Top camera, so
    // its place is taken during the visit and must hold Top again afterwards.
    overTop.Move("Machine", 0);
    EXPECT_TRUE(overTop.On("Area/View"));
    overTop.Move("Machine", -40);
    EXPECT_EQ(overTop.Switcher().cameras[1].get(),
              overTop.world.Object("Cameras/Top").GetComponent<Camera>());
    EXPECT_FALSE(overTop.On("Area/View"));
}

}  // namespace
}  // namespace gw::test
