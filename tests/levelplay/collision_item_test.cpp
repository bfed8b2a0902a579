// Obstacles counting the vehicle's hits: the quiet period, the fourth hit, the parked car.

#include <climits>

#include <gtest/gtest.h>

#include "level_world.h"
#include "levelplay/collision_item.h"
#include "levelplay/collision_item_car.h"
#include "platform/physics/collision.h"

namespace gw::test {
namespace {

// Two decoys stand before the right object. Level0's manager has the tag and the component but
// sits under an inactive parent, and Sign has the tag without a ParkingManager. A lookup that
// takes the first tagged object, or ignores the active state, ends with the wrong manager or none.
TEST(CollisionItemTest, FindsTheActiveManagerByItsTag) {
    MemoryPrefs prefs;
    TestWorld world(&prefs, /*withSystems=*/true);
    ASSERT_TRUE(world.Load(R"({"objects": [
        {"name": "Level0", "active": false, "children": [
          {"name": "Manager", "tag": "Manager", "components": [{"type": "ParkingManager"}]}]},
        {"name": "Level1", "children": [
          {"name": "Sign", "tag": "Manager"},
          {"name": "Manager", "tag": "Manager", "components": [{"type": "ParkingManager"}]},
          {"name": "Cone", "components": [{"type": "CollisionItem"}]}]}]})"));
    world.Step();
    auto* cone = world.Object("Level1/Cone").GetComponent<CollisionItem>();
    EXPECT_EQ(cone->triggerManager.get(),
              world.Object("Level1/Manager").GetComponent<ParkingManager>());
}

TEST(CollisionItemTest, OneObstacleCountsOnceInThreeSecondsTwoObstaclesCountTwice) {
    LevelWorld level;
    level.Begin();
    level.Hit("Cone1");
    // Alarm is the source the scene wires to the manager's AlarmSound, so a counted hit on a plain
    // cone sounds through the manager.
    EXPECT_TRUE(level.world.Object("Alarm").GetComponent<AudioSource>()->isPlaying());
    level.RunSeconds(1);
    level.Hit("Cone1");
    EXPECT_EQ(level.manager().CollisionCount, 1);
    // Cone1 is still quiet at 1 s, yet Cone2 counts at once, because each obstacle keeps its own
    // quiet period.
    level.Hit("Cone2");
    EXPECT_EQ(level.manager().CollisionCount, 2);
    EXPECT_EQ(level.TextOf("Canvas/Hits"), "2");

    level.RunSeconds(1.9);
    level.Hit("Cone1");  // 2.9 s after its first hit: still quiet
    EXPECT_EQ(level.manager().CollisionCount, 2);
    // This reaches 3.1 s after Cone1's counted hit. The ignored hits at 1 s and 2.9 s must not
    // restart the period, or the next hit would still be quiet.
    level.RunSeconds(0.2);
    level.Hit("Cone1");
    EXPECT_EQ(level.manager().CollisionCount, 3);
    EXPECT_EQ(level.TextOf("Canvas/Hits"), "3");
    EXPECT_EQ(level.Int("TotalCollisions"), 3);
}

TEST(CollisionItemTest, OnlyTheVehicleCounts) {
    LevelWorld level;
    level.Begin();
    // Stranger has a collider but not the vehicle's tag, so its contact must leave both counters
    // alone.
    Collision other;
    other.collider = &level.ColliderOf("Stranger");
    other.gameObject = &level.world.Object("Stranger");
    level.world.Object("Cone1").GetComponent<CollisionItem>()->OnCollisionEnter(other);
    // Neither field is filled in here, so the hook has to cope with a contact that names no
    // collider and no object.
    Collision nothing;
    level.world.Object("Cone1").GetComponent<CollisionItem>()->OnCollisionEnter(nothing);
    EXPECT_EQ(level.manager().CollisionCount, 0);
    EXPECT_EQ(level.Int("TotalCollisions"), 0);
}

TEST(CollisionItemTest, FourthCollisionFailsTheLevelAndEndsTheManager) {
    LevelWorld level;
    level.manager().timeLimit = true;
    level.Begin();
    // Parking starts a success check, which gives the failure below something to cancel.
    level.Park();
    level.Hit("Cone1");
    level.Hit("Cone2");
    level.Hit("Car");
    // 3.1 s ends Cone1's quiet period but stays short of the 4 s success check, so the fourth hit
    // arrives while that check is pending.
    level.RunSeconds(3.1);
    EXPECT_FALSE(level.Active("Canvas/FailedMenu"));
    // The handle turns false once its object is destroyed, which a plain reference could not show.
    Handle<ParkingManager> manager = &level.manager();
    level.Hit("Cone1");

    EXPECT_TRUE(level.Active("Canvas/FailedMenu"));
    EXPECT_FALSE(level.Active("Canvas/Controller"));
    EXPECT_TRUE(level.PlayerFrozen());
    EXPECT_EQ(level.Int("TotalFailed"), 1);
    EXPECT_EQ(level.TextOf("Canvas/Hits"), "4");
    ASSERT_TRUE(manager);  // it goes at the end of the frame
    EXPECT_FALSE(manager->successCheckPending());

    level.RunFrames(1);
    EXPECT_FALSE(manager);
    const std::string clock = level.TextOf("Canvas/Clock/Digits");
    level.RunSeconds(4);  // the check would have come due 4 s after parking
    EXPECT_EQ(level.Int("TotalPassed"), 0);
    EXPECT_FALSE(level.Active("Canvas/FinishMenu"));
    EXPECT_EQ(level.TextOf("Canvas/Clock/Digits"), clock) << "the clock ended with the manager";

    // More than 7 s have passed since Cone2's first hit, so its quiet period cannot be what keeps
    // this one from counting.
    level.Hit("Cone2");  // the level is over: nothing counts any more
    EXPECT_EQ(level.Int("TotalCollisions"), 4);
    EXPECT_EQ(level.Int("TotalFailed"), 1);
}

// A level ends once. After the clock ran out, after the fourth hit (a fifth in the same
// frame included) or after a success, no hit counts another failure or changes a counter.
TEST(CollisionItemTest, AnEndedLevelCountsNoMoreHits) {
    enum class End { Clock, FourthHit, Success };
    for (End end : {End::Clock, End::FourthHit, End::Success}) {
        SCOPED_TRACE(static_cast<int>(end));
        LevelWorld level;
        level.manager().timeLimit = end == End::Clock;
        level.manager().minutes = 0;
        // The 0.2 s matter in the Clock case alone, since the clock stands still without a time
        // limit.
        level.manager().seconds = 0.2f;
        level.Begin();
        if (end == End::Clock) level.RunSeconds(0.5);
        if (end == End::FourthHit) {
            // Starting at three makes the next hit the fourth without waiting out any quiet
            // period.
            level.manager().CollisionCount = 3;
            level.Hit("Cone1");
        }
        if (end == End::Success) {
            level.Park();
            level.RunSeconds(4.5);
        }
        ASSERT_TRUE(level.Active(end == End::Success ? "Canvas/FinishMenu" : "Canvas/FailedMenu"));
        const int collisions = level.Int("TotalCollisions");
        const std::string shown = level.TextOf("Canvas/Hits");
        // The first round falls in the same frame as the end in the FourthHit case. The second
        // comes 3.5 s later, when Cone1 is no longer quiet either and the manager of that case is
        // gone.
        for (int round = 0; round < 2; ++round) {
            for (const char* obstacle : {"Cone2", "Car", "Cone1"}) level.Hit(obstacle);
            EXPECT_EQ(level.Int("TotalFailed"), end == End::Success ? 0 : 1);
            EXPECT_EQ(level.Int("TotalCollisions"), collisions);
            EXPECT_EQ(level.TextOf("Canvas/Hits"), shown);
            level.RunSeconds(3.5);  // past every quiet period
        }
    }
}

TEST(CollisionItemTest, CountsStopAtTheLargestNumber) {
    LevelWorld level;
    level.prefs.SetInt("TotalCollisions", INT_MAX);
    level.Begin();
    ParkingManager& manager = level.manager();
    // One more addition to either counter would overflow an int, so both must hold their value.
    // The failed menu must still open, which means that counts beyond four fail the level as well.
    manager.CollisionCount = INT_MAX;
    level.Hit("Cone1");
    EXPECT_EQ(manager.CollisionCount, INT_MAX);
    EXPECT_EQ(level.Int("TotalCollisions"), INT_MAX);
    EXPECT_EQ(level.TextOf("Canvas/Hits"), "2147483647");
    EXPECT_TRUE(level.Active("Canvas/FailedMenu"));
}

// Lamp states sampled each frame for some seconds: how often they switched.
int LampSwitches(LevelWorld& level, double seconds) {
    auto* left = level.world.Object("Car/LeftLamp").GetComponent<Light>();
    auto* right = level.world.Object("Car/RightLamp").GetComponent<Light>();
    int switches = 0;
    // The starting state is read before the first frame, so a switch in that frame is counted too.
    bool on = left->enabled();
    // Adding 0.5 rounds to the nearest whole frame, as RunSeconds does, so a product just under
    // 155 for 3.1 s does not lose a frame.
    for (int frame = 0; frame < static_cast<int>(seconds * kFramesPerSecond + 0.5); ++frame) {
        level.RunFrames(1);
        EXPECT_EQ(left->enabled(), right->enabled());
        if (left->enabled() != on) ++switches;
        on = left->enabled();
    }
    return switches;
}

TEST(CollisionItemTest, ParkedCarAlarmBlinksEveryDelayWithoutEnd) {
    LevelWorld level;
    level.Begin();
    EXPECT_EQ(LampSwitches(level, 1), 0) << "quiet until hit";
    level.Hit("Car");
    // With an AlarmDelay of 0.5 s, 3.1 s hold six switches. The length also ends the quiet period,
    // so the next hit counts.
    EXPECT_EQ(LampSwitches(level, 3.1), 6);
    // A second counted hit keeps the one blinker, in its own rhythm.
    level.Hit("Car");
    EXPECT_EQ(level.manager().CollisionCount, 2);
    // A second blinker on the same lamps would disturb this rate of two switches a second, 4 in 2
    // s and 20 in 10 s.
    EXPECT_EQ(LampSwitches(level, 2), 4);
    EXPECT_EQ(LampSwitches(level, 10), 20);
}

TEST(CollisionItemTest, ParkedCarPlaysItsOwnSoundOnACountedHit) {
    LevelWorld level;
    level.Begin();
    // This source belongs to the car itself and is separate from the Alarm object that the manager
    // plays.
    auto* sound = level.world.Object("Car").GetComponent<AudioSource>();
    EXPECT_FALSE(sound->isPlaying());
    level.Hit("Car");
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(level.manager().CollisionCount, 1);
}

}  // namespace
}  // namespace gw::test
