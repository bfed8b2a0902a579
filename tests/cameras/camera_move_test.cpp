// The level's orbit camera: its gate, drag, pinch and wheel, its windows and its creation.
#include <gtest/gtest.h>

#include <string>

#include "cameras/camera_move.h"
#include "cameras/clamp_angle.h"
#include "cameras/drag_camera.h"
#include "platform/physics/rigidbody.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// A machine at (0, 1, 0) and the orbit camera around it, open to drags unless `fields`
// say otherwise.
std::string OrbitScene(const std::string& fields, const std::string& rotation) {
    // These defaults give the camera its target and open both switches, so a test names just the
    // fields it changes.
    nlohmann::json move = {{"target", "Machine"}, {"isGarage", true}, {"canDrag", true}};
    // The merge follows the JSON merge patch rule: a given key replaces its default, a new key is
    // added, and a null removes the key. "target": null therefore yields a scene whose camera
    // names no target.
    move.merge_patch(nlohmann::json::parse("{" + fields + "}"));
    nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
        {"name": "Machine", "tag": "Player", "transform": {"position": [0, 1, 0]}},
        {"name": "Camera-4-Orbit", "transform": {"position": [0, 3, -5]},
         "components": [{"type": "Camera"}, {"type": "CameraMove"}]}]})");
    // The index relies on the array order above: the machine is object 0 and the camera object 1,
    // with CameraMove as its component 1, after Camera.
    scene["objects"][1]["transform"]["rotation"] = nlohmann::json::parse(rotation);
    scene["objects"][1]["components"][1]["fields"] = move;
    return scene.dump();
}

class CameraMoveTest : public testing::Test {
  protected:
    // Loads the scene without running a frame, so a test can still move objects or queue input
    // before the first Step. The pointer is looked up again on each call, because one test loads
    // several scenes in turn.
    void Open(const std::string& fields = "", const std::string& rotation = "[0, 0, 0]") {
        ASSERT_TRUE(world.Load(OrbitScene(fields, rotation)));
        cm = world.Object("Camera-4-Orbit").GetComponent<CameraMove>();
    }
    Input& input() { return world.engine.input(); }
    glm::vec3 CameraPosition() { return cm->transform().position(); }

    TestWorld world;
    CameraMove* cm = nullptr;
};

// The wrap is one turn at most and starts strictly beyond 360: 720 becomes 360, not 0, and -360
// stays as it is and meets the lower limit -30, where a wrapped 0 would have passed through the
// window.
TEST(ClampAngle, WrapsOneTurnBeyondEitherSideThenClamps) {
    struct Case {
        float angle, min, max, expected;
    } cases[] = {
        {-400, 10, 80, 10},  // -40 after the wrap, then the lower limit
        {370, 10, 80, 10},   // 10 after the wrap
        {350, 10, 80, 80},   // a camera tilted up: not wrapped, so the upper limit
        {45, 10, 80, 45},      {-360, -30, 85, -30},
        {720, -400, 400, 360}, {5, 80, 10, 10},  // limits the wrong way round give the upper one
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    }
}

// The window here is the default 0.5 to 1.5. A wheel of 0.1 at distance 1 gives 1 + 0.1 * 1 = 1.1,
// while a full unit either way lands outside and is held at the nearer end.
TEST_F(CameraMoveTest, TheWheelZoomsByThePresentDistanceInsideTheWindow) {
    struct Case {
        float distance, wheel, expected;
    } cases[] = {{1.0f, 0.1f, 1.1f}, {1.0f, 1.0f, 1.5f}, {1.2f, -1.0f, 0.5f}, {0.8f, 0, 0.8f}};
    Open();
    for (const Case& c : cases) {
        cm->distance = c.distance;
        // Scroll counts for a single frame: the last case adds 0 and keeps 0.8, although the case
        // before it scrolled by -1.
        input().AddScroll(c.wheel);
        world.Step();
        EXPECT_FLOAT_EQ(cm->distance, c.expected) << c.distance << " " << c.wheel;
        // The transform is checked after the same Step, so the new distance has to reach the
        // camera's place in the frame of the wheel.
        EXPECT_NEAR(glm::distance(CameraPosition(), glm::vec3(0, 1, 0)), c.expected, 1e-4f);
    }
}

// With gains of 175 and 75 and the factor 0.02, a move of (10, 4) pixels turns the yaw by 35 and
// takes 6 off the pitch, 40 to 34. Starting at 40 keeps the result clear of the upper limit, so
// the clamp cannot hide the gain.
TEST_F(CameraMoveTest, OneFingerDraggingTurnsYawAndPitchWithTheGains) {
    Open("", "[40, 0, 0]");
    input().TouchDown(0, {100, 100});
    // A frame with the finger down and still comes first, so that the next frame's delta is
    // exactly the move.
    world.Step();
    input().TouchMove(0, {110, 104});
    world.Step();
    EXPECT_FLOAT_EQ(cm->x, 10 * 175 * 0.02f) << "dragging right raises the yaw";
    EXPECT_FLOAT_EQ(cm->y, 40 - 4 * 75 * 0.02f) << "dragging up lowers the pitch";
    EXPECT_EQ(cm->touch.fingerId, 0);
    EXPECT_EQ(cm->touch.deltaPosition, glm::vec2(10, 4));

    // The camera looks at the machine from the orbit.
    const glm::vec3 toMachine = glm::normalize(glm::vec3(0, 1, 0) - CameraPosition());
    EXPECT_NEAR(glm::dot(cm->transform().forward(), toMachine), 1, 1e-4f);

    // A jump of 1000 pixels adds 3500 degrees to the yaw, many turns past 360.
    input().TouchMove(0, {110 + 1000, 104});
    world.Step();
    EXPECT_GT(cm->x, 360) << "the yaw has no limit";
}

// Read at creation as 350, the pitch meets the upper limit in the first frame, not the lower.
TEST_F(CameraMoveTest, ATiltedStartReadsAWholeTurnAngleAndMeetsTheUpperLimit) {
    // With the gate closed no drag can alter the angles, so the 80 comes from the clamp alone,
    // which runs without input; the yaw of 30 passes unchanged.
    Open(R"("canDrag": false)", "[-10, 30, 0]");
    world.Step();
    EXPECT_FLOAT_EQ(cm->y, 80);
    EXPECT_NEAR(cm->x, 30, 1e-3f);
}

// The spacing grows from 100 to 120 pixels, so the distance gains 20 * 2 / 10 = 4 and reaches 5.4.
// The camera is drawn there, because the window is applied with the wheel, ahead of the pinch, and
// pulls the distance back to 1.5 a frame later.
TEST_F(CameraMoveTest, PinchingMovesTheDistanceOvershootsForOneFrameAndComesBack) {
    Open(R"("pinchSpeed": 2, "distance": 1.4, "minDistance": 0.5, "maxDistance": 1.5)");
    input().TouchDown(0, {100, 100});
    input().TouchDown(1, {200, 100});
    world.Step();
    // Apart by 20 pixels in all: each finger 10 outwards, the deltas 20 apart.
    input().TouchMove(0, {90, 100});
    input().TouchMove(1, {210, 100});
    world.Step();
    EXPECT_FLOAT_EQ(cm->curDist, 120);
    EXPECT_FLOAT_EQ(cm->lastDist, 120);
    EXPECT_FLOAT_EQ(cm->distance, 1.4f + 20 * 2 / 10.0f) << "not clamped in the pinch's frame";
    EXPECT_NEAR(glm::distance(CameraPosition(), glm::vec3(0, 1, 0)), 5.4f, 1e-4f);
    world.Step();
    EXPECT_FLOAT_EQ(cm->distance, 1.5f) << "the next frame's wheel clamp";

    // Together again: closer by the same rule.
    cm->distance = 1.0f;
    input().TouchMove(0, {95, 100});
    input().TouchMove(1, {205, 100});
    world.Step();
    // The spacing falls from 120 to 110, which takes 2 off and leaves -1 for this frame: the lower
    // limit waits for the next frame as well.
    EXPECT_FLOAT_EQ(cm->distance, 1.0f - 10 * 2 / 10.0f);
}

// The spacing is the straight distance between the fingers: offsets of (30, 40) and then (60, 80)
// give 50 and 100 pixels. The scene sets no pinchSpeed, and the distance stays at 1.
TEST_F(CameraMoveTest, WithoutPinchGainThePinchStillTracksTheSpacing) {
    Open(R"("distance": 1.0)");
    input().TouchDown(0, {100, 100});
    input().TouchDown(1, {130, 140});
    world.Step();
    input().TouchMove(1, {160, 180});
    world.Step();
    EXPECT_FLOAT_EQ(cm->curDist, 100);
    EXPECT_FLOAT_EQ(cm->lastDist, 100);
    EXPECT_FLOAT_EQ(cm->distance, 1.0f);
}

TEST_F(CameraMoveTest, TwoFingersOrbitByTheMouseAxesAndThreeOnlyPinch) {
    Open(R"("pinchSpeed": 1, "distance": 1.0)", "[40, 0, 0]");
    input().TouchDown(0, {100, 100});
    input().TouchDown(1, {200, 100});
    world.Step();
    input().TouchMove(0, {110, 100});
    input().AddMouseDelta(2, 1);
    world.Step();
    // The yaw is 7, from the mouse axis of 2. The finger's own 10 pixels would have given 35, so
    // they feed the pinch and not the orbit.
    EXPECT_FLOAT_EQ(cm->x, 2 * 175 * 0.02f);
    EXPECT_FLOAT_EQ(cm->y, 40 - 1 * 75 * 0.02f);

    input().TouchDown(2, {300, 300});
    world.Step();
    // The values are taken after a frame in which no finger moved. The first pinch took 10 * 1 /
    // 10 off a distance of 1, below the window, and that quiet frame has already brought it back,
    // so the change checked below comes from the new pinch and not from the clamp.
    const float x = cm->x, y = cm->y, before = cm->distance;
    input().TouchMove(0, {130, 120});
    input().AddMouseDelta(5, 5);
    world.Step();
    EXPECT_FLOAT_EQ(cm->x, x) << "three fingers do not orbit";
    EXPECT_FLOAT_EQ(cm->y, y);
    EXPECT_NE(cm->distance, before) << "but they pinch";
}

// A closed gate takes no input, yet the camera keeps its place round the target, so that
// switching to it shows the machine; without a target or a camera nothing moves.
TEST_F(CameraMoveTest, AClosedGateTakesNoInputButKeepsUpAndNoTargetLeavesItStill) {
    for (const bool gateOpen : {false, true}) {
        Open(gateOpen ? "" : R"("canDrag": false)");
        // The machine is moved before the first frame, so the camera has to follow the target's
        // present place and not the one in the scene.
        world.Object("Machine").transform().SetPosition({10, 1, 0});
        input().AddScroll(-0.5f);
        input().TouchDown(0, {100, 100});
        world.Step();
        input().TouchMove(0, {150, 150});
        world.Step();
        EXPECT_NEAR(glm::distance(CameraPosition(), glm::vec3(10, 1, 0)), cm->distance, 1e-4f);
        EXPECT_EQ(cm->distance != 1.5f, gateOpen) << "the wheel";
        EXPECT_EQ(cm->x != 0, gateOpen) << "the drag";
        // The finger is lifted before the next pass, which uses the same input and presses finger
        // 0 again.
        input().TouchUp(0, {150, 150});
        world.Step(2);
    }
    Open(R"("target": null)");
    const glm::vec3 placed = CameraPosition();
    world.Step(2);
    EXPECT_EQ(CameraPosition(), placed) << "no target";
    // Both objects stand at the origin, and an orbit would put the camera a full distance away
    // from it, so staying at zero shows that nothing was placed.
    ASSERT_TRUE(world.Load(R"({"objects": [{"name": "Machine"},
        {"name": "Orbit", "components": [{"type": "CameraMove", "fields": {
            "target": "Machine", "canDrag": true, "isGarage": true}}]}]})"));
    world.Step();
    EXPECT_EQ(world.Object("Orbit").transform().position(), glm::vec3(0)) << "no camera";
}

// The scene puts the camera about 5.4 from the machine, far off its orbit of 1.5, so any following
// at rate 0 would show as movement.
TEST_F(CameraMoveTest, FollowRateZeroFreezesThePlaceAndOneOrMorePlacesExactly) {
    Open(R"("cameraSpeed": 0)");
    const glm::vec3 placed = CameraPosition();
    world.Step();
    EXPECT_EQ(CameraPosition(), placed);
    cm->cameraSpeed = 1;
    world.Step();
    EXPECT_NEAR(glm::distance(CameraPosition(), glm::vec3(0, 1, 0)), 1.5f, 1e-4f);
}

// In a level the view starts behind the machine, wherever the level put it and however it
// faces: its yaw is the machine's heading turned by newXValue.
TEST_F(CameraMoveTest, CreationFindsThePlayerAfterAPauseAndStartsBehindIt) {
    ASSERT_TRUE(world.Load(R"({"objects": [
        {"name": "Machine", "tag": "Player", "transform": {"position": [4, 0, 4], "rotation": [0, 90, 0]}},
        {"name": "Orbit", "transform": {"rotation": [20, 50, 0]}, "components": [
            {"type": "Camera"}, {"type": "Rigidbody"},
            {"type": "CameraMove", "fields": {"canDrag": true, "yOffset": 1}}]}]})"));
    auto* orbit = world.Object("Orbit").GetComponent<CameraMove>();
    // The first frame takes the angles from the camera's own rotation and freezes the body's
    // rotation; the target is still empty.
    world.Step();
    EXPECT_NEAR(orbit->x, 50, 1e-3f);
    EXPECT_NEAR(orbit->y, 20, 1e-3f);
    EXPECT_TRUE(world.Object("Orbit").GetComponent<Rigidbody>()->freezeRotation);
    EXPECT_FALSE(orbit->target);
    world.Step(15);
    EXPECT_EQ(orbit->target.get(), &world.Object("Machine").transform());
    // The machine's heading of 90 with the default newXValue of -15 gives 75, replacing the 50
    // read from the transform.
    EXPECT_NEAR(orbit->x, 90 - 15, 1e-3f);
    world.Step();
    // The pivot is the machine's place raised by yOffset: (4, 0, 4) becomes (4, 1, 4).
    EXPECT_NEAR(glm::distance(orbit->transform().position(), glm::vec3(4, 1, 4)), 1.5f, 1e-4f);
    glm::vec3 away = orbit->transform().position() - glm::vec3(4, 1, 4);
    // Dropping the height leaves the heading alone to be compared. At a yaw of 75 against a
    // machine facing 90 the dot product is about -0.97, inside the -0.9 allowed.
    away.y = 0;
    EXPECT_LT(glm::dot(glm::normalize(away), world.Object("Machine").transform().forward()), -0.9f)
        << "behind the machine";
}

// The gate looks the camera up by its object name once the scene runs, hence the Step before the
// checks. EnableDrag then writes straight to the camera's canDrag.
TEST_F(CameraMoveTest, TheDragGateFindsTheOrbitCameraByNameAndSwitchesIt) {
    ASSERT_TRUE(world.Load(R"({"objects": [
        {"name": "Camera-4-Orbit", "components": [{"type": "Camera"}, {"type": "CameraMove"}]},
        {"name": "Gate", "components": [{"type": "DragCamera"}]}]})"));
    world.Step();
    auto* gate = world.Object("Gate").GetComponent<DragCamera>();
    auto* orbit = world.Object("Camera-4-Orbit").GetComponent<CameraMove>();
    ASSERT_EQ(gate->cm.get(), orbit);
    EXPECT_TRUE(gate->enabled());
    gate->EnableDrag(true);
    EXPECT_TRUE(orbit->canDrag);
    gate->EnableDrag(false);
    EXPECT_FALSE(orbit->canDrag);
}

// The name alone is not enough: the object exists but has no CameraMove, so the gate's handle
// stays empty and the gate disables itself.
TEST_F(CameraMoveTest, ADragGateWithoutAnOrbitCameraSwitchesItselfOff) {
    ASSERT_TRUE(world.Load(R"({"objects": [
        {"name": "Camera-4-Orbit", "components": [{"type": "Camera"}]},
        {"name": "Gate", "components": [{"type": "DragCamera"}]}]})"));
    world.Step();
    auto* gate = world.Object("Gate").GetComponent<DragCamera>();
    EXPECT_FALSE(gate->enabled());
    gate->EnableDrag(true);  // a drag area still wired to it changes nothing
    EXPECT_FALSE(gate->cm);
}

}  // namespace
}  // namespace gw::test
