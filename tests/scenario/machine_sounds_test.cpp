// The shipped backhoe's sounds follow what it does, read from the audio sources' own state:
// the engine starts up and idles low, its note rises with speed and throttle and falls back
// at rest; the tyres crunch only while it rolls; the beeper sounds only while it backs up;
// a hit sounds like what was hit.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "machine/engine_sound.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/vehicle_controller.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

// Loads small yards built in JSON into a ShippedWorld, moves the backhoe through its
// VehicleController or through keys, and checks what its AudioSource components report. The
// fixture's tests share one world per test: SetUp loads the yard, Drive or StepSeconds advances
// it, and references from Source show the state after each step. The obstacle test stands outside
// the fixture because it needs a different yard for each obstacle.
class MachineSoundsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const nlohmann::json yard = {
            {"objects",
             {{{"name", "Ground"},
               {"transform", {{"position", {0, -0.5, 0}}, {"scale", {400, 1, 400}}}},
               {"components", {{{"type", "BoxCollider"}}}}},
              {{"prefab", "vehicles/backhoe"}, {"transform", {{"position", {0, 0.05, 0}}}}}}}};
        // A failed load is fatal here, so the test body is skipped rather than looking up a
        // backhoe that does not exist.
        ASSERT_TRUE(world.engine.scenes().LoadDocument("yard", yard));
        // Just one frame is stepped, so a test can still catch the engine near the beginning of
        // its start-up.
        world.StepFrames(1);
    }
    // The part must be a child of the backhoe that carries an AudioSource, as the result is
    // dereferenced directly.
    AudioSource& Source(const char* part) {
        return *world.Object(std::string("Backhoe/") + part).GetComponent<AudioSource>();
    }
    // Gives the input afresh before every frame. The frame count is truncated, so a leftover
    // fraction of a frame is not driven.
    void Drive(float throttle, bool handBrake, double seconds) {
        auto& driving = *world.Object("Backhoe").GetComponent<VehicleController>();
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            driving.Move(throttle, 0, handBrake);
            world.StepFrames(1);
        }
    }

    ShippedWorld world;
};

TEST_F(MachineSoundsTest, TheEngineStartsIdlesRisesWithSpeedAndFallsBackAtRest) {
    const AudioSource& engine = Source("Engine");
    EXPECT_TRUE(engine.isPlaying()) << "the start clip and the engine loop";
    // Copied by value: engine is a live reference, so its pitch will have changed by the time of
    // the comparison.
    const float starting = engine.pitch;
    Drive(0, true, 2);
    const float idle = engine.pitch;
    EXPECT_LT(starting, idle) << "it runs up to idle";
    // The target comes from the component itself, so retuning the idle pitch does not break the
    // test.
    EXPECT_NEAR(idle, world.Object("Backhoe/Engine").GetComponent<EngineSound>()->idlePitch, 0.02f);
    const float idleVolume = engine.volume;

    Drive(1, false, 4);
    EXPECT_GT(engine.pitch, idle + 0.5f) << "flat out";
    EXPECT_GT(engine.volume, idleVolume);

    Drive(0, true, 4);
    EXPECT_NEAR(engine.pitch, idle, 0.05f) << "back to idle once stopped";
    EXPECT_NEAR(engine.volume, idleVolume, 0.02f);
}

TEST_F(MachineSoundsTest, TyresCrunchWhileRollingAndTheBeeperSoundsOnlyBackingUp) {
    const AudioSource& tyres = Source("Tyres");
    const AudioSource& beeper = Source("ReverseBeeper");
    struct Phase {
        const char* what;
        float throttle;
        bool handBrake;
        bool crunching;
        bool beeping;
    };
    // The phases run in one world and each inherits the motion of the last. The stops between them
    // let each drive begin from rest, and the sounds are read only at the end of each three
    // seconds.
    for (const Phase& phase :
         {Phase{"standing", 0, true, false, false}, Phase{"forwards", 1, false, true, false},
          Phase{"stopped", 0, true, false, false}, Phase{"backwards", -1, false, true, true},
          Phase{"stopped again", 0, true, false, false}}) {
        SCOPED_TRACE(phase.what);
        Drive(phase.throttle, phase.handBrake, 3);
        EXPECT_EQ(tyres.isPlaying(), phase.crunching);
        EXPECT_EQ(beeper.isPlaying(), phase.beeping);
    }
}

TEST_F(MachineSoundsTest, ThePumpSwellsWhileAnArmWorksAndFallsQuietAfter) {
    const AudioSource& pump = Source("FrontHydraulics");
    world.StepSeconds(1);
    const float rest = pump.volume;
    world.Key(KeyCode::Alpha1, true);
    world.Key(KeyCode::E, true);
    world.StepSeconds(1);
    // Compared with the resting volume as a ratio, so a small drift in loudness does not pass for
    // work.
    EXPECT_GT(pump.volume, 2 * rest) << "the loader arm going down";
    world.Key(KeyCode::E, false);
    world.Key(KeyCode::Alpha1, false);
    world.StepSeconds(1.5);
    EXPECT_NEAR(pump.volume, rest, 0.01f);
}

// The machine driven into each of the shipped obstacles: the level's hit source sounds the
// obstacle's own clip.
TEST(ObstacleHitSoundsTest, AHitSoundsLikeWhatWasHit) {
    for (const auto& [prefab, clip] :
         std::vector<std::pair<std::string, std::string>>{{"obstacles/cone", "hit_plastic"},
                                                          {"obstacles/barrier", "hit_steel"},
                                                          {"obstacles/wall", "hit_steel"},
                                                          {"obstacles/car", "hit_car"}}) {
        SCOPED_TRACE(prefab);
        // A new world for each obstacle puts the machine back at the origin, with no sound or
        // damage left from the previous hit.
        ShippedWorld world;
        // The Hit source starts with the error clip and the manager's AlarmSound names that
        // object, so hearing the obstacle's clip shows that the source's default was not what
        // sounded.
        const nlohmann::json yard = {
            {"objects",
             {{{"name", "Ground"},
               {"transform", {{"position", {0, -0.5, 0}}, {"scale", {400, 1, 400}}}},
               {"components", {{{"type", "BoxCollider"}}}}},
              {{"name", "Hit"},
               {"components", {{{"type", "AudioSource"}, {"fields", {{"clip", "clip:error"}}}}}}},
              {{"name", "Manager"},
               {"tag", "Manager"},
               {"components", {{{"type", "ParkingManager"}, {"fields", {{"AlarmSound", "Hit"}}}}}}},
              {{"prefab", prefab},
               {"name", "Obstacle"},
               {"transform", {{"position", {0, 0, 7}}, {"rotation", {0, 90, 0}}}}},
              {{"prefab", "vehicles/backhoe"}, {"transform", {{"position", {0, 0.05, 0}}}}}}}};
        ASSERT_TRUE(world.engine.scenes().LoadDocument("yard", yard));
        world.StepFrames(1);
        auto& driving = *world.Object("Backhoe").GetComponent<VehicleController>();
        const AudioSource& hit = *world.Object("Hit").GetComponent<AudioSource>();
        bool heard = false;
        // Checked after every frame because a short clip could end unnoticed between wider checks.
        // The loop stops at the first frame that hears it, or after 200 frames, in which case the
        // expectation below fails.
        for (int frame = 0; frame < 200 && !heard; ++frame) {
            driving.Move(1, 0, false);
            world.StepFrames(1);
            heard = hit.IsSounding(clip);
        }
        EXPECT_TRUE(heard);
        // Read in the same frame the loop ended on, so it also rules out both clips sounding
        // together at that moment.
        EXPECT_FALSE(hit.IsSounding("error")) << "not the old buzz";
    }
}

}  // namespace
}  // namespace gw::test
