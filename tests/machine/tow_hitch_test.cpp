// A machine's tow point hitches the nearest trailer whose eye is within reach, by its ball
// joint, and lets go at the next press: never a trailer out of reach, one that cannot move
// (no body of its own, or a kinematic one) or the machine itself. A hitched trailer follows
// the machine; a trailer that tipped or dropped its load comes back to its start, let go.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "machine/tow_hitch.h"
#include "machine/trailer_return.h"
#include "platform/log/log.h"
#include "platform/physics/ball_joint.h"
#include "platform/physics/rigidbody.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// PullForward and RunSeconds turn seconds into world steps with this number, so their times hold
// only while one step of the test world is 1/50 s.
constexpr int kFramesPerSecond = 50;

// The machine at the origin with its tow point 2 m behind it; trailers behind it on the
// ground, each with its eye at its front (+Z) end.
std::string Yard(const std::string& trailers) {
    // `trailers` is pasted straight after the Machine inside the objects array, so each entry in
    // it must begin with a comma. The floor's top lies at y = 0, and boxes 1 m high placed at y =
    // 0.5 rest on it. The joint starts disabled, since nothing is hitched yet.
    return R"({"objects": [
        {"name": "Floor", "transform": {"position": [0, -0.5, 0], "scale": [200, 1, 200]},
         "components": [{"type": "BoxCollider"}]},
        {"name": "Machine", "tag": "Player", "transform": {"position": [0, 0.5, 0]},
         "components": [{"type": "Rigidbody", "fields": {"mass": 3000}},
                        {"type": "BoxCollider", "fields": {"size": [2, 1, 3]}}],
         "children": [{"name": "TowPoint", "transform": {"position": [0, 0, -2]},
                       "components": [{"type": "BallJoint", "enabled": false},
                                      {"type": "TowHitch"}]}]})" +
           trailers + "]}";
}

// A trailer whose eye stands `eyeZ` on the ground's Z axis.
std::string Trailer(const std::string& name, float eyeZ, const std::string& body) {
    // The Eye is a child 2 m ahead of the trailer's origin, so the origin goes to eyeZ - 2: for
    // eyeZ = -2.8 the trailer stands at z = -4.8. `body` comes before the collider in the same
    // list and must be empty or end with a comma.
    return R"(, {"name": ")" + name +
           R"(", "tag": "Trailer", "transform": {"position": [0, 0.5, )" +
           std::to_string(eyeZ - 2) + R"(]}, "components": [)" + body +
           R"({"type": "BoxCollider", "fields": {"size": [2, 1, 3]}}],
           "children": [{"name": "Eye", "transform": {"position": [0, 0, 2]}}]})";
}
// Ends with a comma because Trailer() puts it right before the BoxCollider entry.
constexpr const char* kBody = R"({"type": "Rigidbody", "fields": {"mass": 800}}, )";

// Each test gets its own world, holding the machine and the trailers given to Open(). The
// accessors look objects up by path on every call, so they work only after Open() has loaded the
// yard.
class TowHitchTest : public ::testing::Test {
  protected:
    // A failed ASSERT leaves only this helper, not the test that called it. The step after loading
    // gives the components their first frame before a test presses a key or calls an operation.
    void Open(const std::string& trailers) {
        ASSERT_TRUE(world.Load(Yard(trailers)));
        world.Step();
    }
    TowHitch& hitch() { return *world.Object("Machine/TowPoint").GetComponent<TowHitch>(); }
    BallJoint& joint() { return *world.Object("Machine/TowPoint").GetComponent<BallJoint>(); }
    // The key is down for one frame and up for the next, so a second Press() is again a new press
    // and not the same key still held.
    void Press(KeyCode key) {
        world.engine.input().SetKeyState(key, true);
        world.Step();
        world.engine.input().SetKeyState(key, false);
        world.Step();
    }
    // The speed is set anew before every step, so neither friction nor the trailer's weight can
    // slow the machine: one second is 50 steps at 3 m/s, about 3 m. The vertical speed is passed
    // through to leave gravity and ground contact to the physics.
    void PullForward(double seconds) {
        Rigidbody& body = *world.Object("Machine").GetComponent<Rigidbody>();
        for (int frame = 0; frame < static_cast<int>(seconds * kFramesPerSecond); ++frame) {
            body.SetVelocity({0, body.velocity().y, 3});
            world.Step();
        }
    }
    float Z(const std::string& path) { return world.Object(path).transform().position().z; }

    TestWorld world{nullptr, /*withSystems=*/true};
};

TEST_F(TowHitchTest, ThePressHitchesTheTrailerInReachWhichThenFollowsUntilTheNextPress) {
    Open(Trailer("Trailer", -2.8f, kBody));  // its eye 0.8 m from the tow point
    EXPECT_EQ(hitch().hitched(), nullptr);
    Press(KeyCode::T);
    EXPECT_EQ(hitch().hitched(), &world.Object("Trailer"));
    EXPECT_TRUE(joint().connected());
    const float trailerAt = Z("Trailer");
    PullForward(1);
    EXPECT_GT(Z("Trailer") - trailerAt, 2.0f) << "towed along";
    // The machine began at z = 0 and the trailer at -4.8. The joint has to keep the 0.8 m between
    // eye and tow point; drawing them together would leave a distance of 4.0, outside the
    // tolerance.
    EXPECT_NEAR(Z("Machine") - Z("Trailer"), 2.8f + 2, 0.3f) << "at the distance it was hitched";

    Press(KeyCode::T);
    EXPECT_EQ(hitch().hitched(), nullptr);
    EXPECT_FALSE(joint().enabled()) << "a joint left on without a trailer would hold to the world";
    // Measured at the release, because the trailer may still roll on for a while. The check is
    // that the gap grows, not that the trailer stops at once.
    const float gapAtLetGo = Z("Machine") - Z("Trailer");
    PullForward(1);
    EXPECT_GT(Z("Machine") - Z("Trailer") - gapAtLetGo, 1.0f) << "left behind";
}

TEST_F(TowHitchTest, OnlyAMovingTrailerWithinReachIsHitched) {
    struct Case {
        const char* what;
        std::string trailers;
    };
    // The tow point is at z = -2, so the first eye is 1.4 m away. The other two are only 0.5 m
    // away, which leaves the missing or kinematic body as the only reason to refuse them.
    const Case cases[] = {
        {"eye beyond reach", Trailer("Trailer", -3.4f, kBody)},
        {"no body: a fixed object tagged Trailer", Trailer("Trailer", -2.5f, "")},
        {"a kinematic body",
         Trailer("Trailer", -2.5f, R"({"type": "Rigidbody", "fields": {"isKinematic": true}}, )")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case keeps a hitch or a trailer of one case out of the next.
        TestWorld fresh{nullptr, true};
        ASSERT_TRUE(fresh.Load(Yard(c.trailers)));
        fresh.Step();
        fresh.Call("Machine/TowPoint", "TowHitch", "ToggleHitch");
        fresh.Step();
        TowHitch& tow = *fresh.Object("Machine/TowPoint").GetComponent<TowHitch>();
        EXPECT_EQ(tow.hitched(), nullptr);
        EXPECT_FALSE(fresh.Object("Machine/TowPoint").GetComponent<BallJoint>()->enabled());
    }
}

TEST_F(TowHitchTest, TheMachineItselfIsNeverItsOwnTrailerAndTheNearerOfTwoIsTaken) {
    // Near has no Eye child, so its own origin is what gets measured, 3 m to the side. Far's eye
    // is 1 m straight behind the tow point, which makes Far the closer of the two despite the
    // names.
    Open(Trailer("Far", -3.0f, kBody) + R"(, {"name": "Near", "tag": "Trailer",
        "transform": {"position": [3, 0.5, -2.6]}, "components": [)" +
         kBody + R"({"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}]})");
    // The machine has a dynamic body, so with this tag it looks like any trailer to the search,
    // which still has to pass over it.
    world.Object("Machine").SetTag("Trailer");  // a machine that is itself tagged so
    world.Call("Machine/TowPoint", "TowHitch", "Hitch");
    world.Step();
    EXPECT_EQ(hitch().hitched(), &world.Object("Far")) << "Near's own point is 3 m off";
    // A reach of 4 m takes in both trailers, so now distance decides and not reach. The release
    // comes first so that Hitch has to search again instead of keeping the trailer it already
    // holds.
    hitch().reach = 4;
    world.Call("Machine/TowPoint", "TowHitch", "Release");
    world.Call("Machine/TowPoint", "TowHitch", "Hitch");
    world.Step();
    EXPECT_EQ(hitch().hitched(), &world.Object("Far")) << "1 m off against 3.03 m";
}

TEST_F(TowHitchTest, TheShoulderOfAPadHitchesTooAndALostHitchIsMadeAgainAtOnePress) {
    Open(Trailer("Trailer", -2.5f, kBody));
    Press(KeyCode::RightShift);
    ASSERT_EQ(hitch().hitched(), &world.Object("Trailer"));
    // The break is reported directly to the joint and no frame runs before the check, so hitched()
    // must stop naming the trailer as soon as the joint is broken.
    joint().ReportState(false, /*broken=*/true);  // pulled apart beyond its break force
    EXPECT_EQ(hitch().hitched(), nullptr);
    // The lost hitch must not use up this press as a release, or the driver would have to press
    // twice.
    Press(KeyCode::T);
    EXPECT_EQ(hitch().hitched(), &world.Object("Trailer"));
    world.Object("Trailer").SetActive(false);  // a trailer switched off is let go
    world.Step();
    EXPECT_EQ(hitch().hitched(), nullptr);
    world.Object("Trailer").SetActive(true);
    Press(KeyCode::T);
    EXPECT_EQ(hitch().hitched(), &world.Object("Trailer")) << "one press: tidied and hitched";
}

// The trailer behind the machine, hitched, with a load on its bed.
class TrailerReturnTest : public TowHitchTest {
  protected:
    // The order matters: TrailerReturn gets its load before the step that gives it its first
    // frame, and the start positions are noted while both objects stand in place, before the hitch
    // is made. The trailer's top is at y = 1, and the load's centre starts half a metre above it.
    void SetUp() override {
        Open(Trailer("Trailer", -2.5f, kBody) + R"(, {"name": "Load", "tag": "OnCargoTrailer",
            "transform": {"position": [0, 1.5, -4.5]}, "components": [
              {"type": "Rigidbody", "fields": {"mass": 100}}, {"type": "BoxCollider"}]})");
        auto* back = world.Object("Trailer").AddComponent<TrailerReturn>();
        back->loads.push_back(&world.Object("Load"));
        world.Step();
        trailerStart = world.Object("Trailer").transform().position();
        loadStart = world.Object("Load").transform().position();
        hitch().Hitch();
        world.Step();
    }
    void RunSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame, as a product a hair under a whole number would
        // otherwise lose one: 1.9 s gives 95 frames and 0.2 s gives 10.
        world.Step(static_cast<int>(seconds * kFramesPerSecond + 0.5));
    }
    // Compares positions only; a trailer lying on its side at its start would pass, so the tipping
    // test checks the up axis as well.
    bool Back() {
        return glm::distance(world.Object("Trailer").transform().position(), trailerStart) < 0.1f &&
               glm::distance(world.Object("Load").transform().position(), loadStart) < 0.1f;
    }
    glm::vec3 trailerStart{0}, loadStart{0};
};

TEST_F(TrailerReturnTest, ALoadOnTheGroundForTwoSecondsBringsTrailerAndLoadBackLetGo) {
    // Four metres to the side clears the trailer, which is 2 m wide. The trailer itself stays put,
    // so until the return it is the load alone that makes Back() false.
    world.engine.Teleport(world.Object("Load"), {4, 0.5f, -4}, glm::quat(1, 0, 0, 0));
    RunSeconds(1.9);
    EXPECT_FALSE(Back()) << "not yet";
    ScopedLogCapture log;
    // Brings the total to 2.1 s, just past the two seconds, after the check at 1.9 s just before
    // them.
    RunSeconds(0.2);
    EXPECT_TRUE(Back());
    EXPECT_EQ(hitch().hitched(), nullptr);
    EXPECT_TRUE(log.Contains("TrailerReturn: Trailer"));
}

TEST_F(TrailerReturnTest, ATippedTrailerComesBackAndOneUprightStaysWhereItIs) {
    RunSeconds(3);
    // Back() would be true here with or without a return, as nothing has moved. The hitch tells
    // them apart, since a return lets the trailer go.
    EXPECT_NE(hitch().hitched(), nullptr) << "upright with its load: nothing happens";
    // Turned 100 degrees about Z, the trailer's up axis points slightly below the horizon (cos
    // 100° is about -0.17).
    world.engine.Teleport(world.Object("Trailer"), {10, 1.5f, -10},
                          glm::angleAxis(glm::radians(100.0f), glm::vec3(0, 0, 1)));
    world.engine.Teleport(world.Object("Load"), {10, 1.2f, -10}, glm::quat(1, 0, 0, 0));
    RunSeconds(2.2);
    EXPECT_TRUE(Back());
    // An up.y above 0.99 means a lean of less than about 8 degrees, so the return restores the
    // rotation too.
    EXPECT_GT(world.Object("Trailer").transform().up().y, 0.99f);
}

}  // namespace
}  // namespace gw::test
