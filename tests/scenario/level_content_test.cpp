// Every level of the shipped level scene: shown alone with its own manager; every parking
// level wired to that manager, won by standing on its place for four seconds, and not won
// anywhere else.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "garage/vehicle_loader.h"
#include "levelplay/level_finish.h"
#include "levelplay/parking_manager.h"
#include "levelplay/parking_trigger.h"
#include "levelplay/saved_game.h"
#include "levelplay/time_text.h"
#include "levelplay/trigger_front_back.h"
#include "menus/level_loader.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

// Loads levels of the shipped scene, puts the machine on, near or away from the parking place,
// lets simulated time pass and reads the outcome from the canvas, the saved preferences and the
// level's ParkingManager. ManagerOf looks the manager up in the level that was loaded last, so
// LoadLevel comes first; a wrong tag is only recorded as a failure, while a missing component
// throws, since there would be nothing to return a reference to. Where levels are played, each
// gets a fresh world, so that stars, coins and counters saved by one cannot reach the next.
ParkingManager& ManagerOf(ShippedWorld& world, int level) {
    GameObject& object = world.Object(LevelPath(level) + "/Manager");
    EXPECT_EQ(object.tag(), "Manager");
    auto* manager = object.GetComponent<ParkingManager>();
    if (!manager) throw std::runtime_error("no ParkingManager in level " + std::to_string(level));
    return *manager;
}

// The "all done" cards cover NEXT and SKIP on the last level alone, however many follow 24.
TEST(LevelContentTest, EachLevelShowsAloneAndItsPlaceReportsToItsOwnManager) {
    const std::vector<LevelKind> levels = ShippedLevels();
    const int count = static_cast<int>(levels.size());
    ASSERT_GE(count, kParkingLevelCount);
    for (int level = 0; level < count; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ShippedWorld world;
        world.LoadLevel(level);
        for (int other = 0; other < count; ++other) {
            EXPECT_EQ(world.Active(LevelPath(other)), other == level) << "level " << other;
        }
        EXPECT_EQ(world.Active("Canvas/FinishMenu/AllDone"), level == count - 1);
        EXPECT_EQ(world.Active("Canvas/FailedMenu/AllDone"), level == count - 1);
        ParkingManager& manager = ManagerOf(world, level);
        // Levels that hold their own machine keep it, inactive, while another level plays.
        int machines = 0;
        for (const GameObject* player : world.engine.FindGameObjectsWithTag("Player")) {
            if (player->GetComponent<VehicleController>()) ++machines;
        }
        EXPECT_EQ(machines, 1) << "a second machine was made";
        // The one machine of the scene stands on the level's start pose.
        const Transform& start = world.Object(LevelPath(level) + "/VehicleLoader").transform();
        const Transform& machine = world.Machine().transform();
        EXPECT_LT(glm::distance(machine.position(), start.position()), 0.1f);
        EXPECT_GT(glm::dot(machine.forward(), start.forward()), 0.999f);
        if (levels[level] != LevelKind::Parking) continue;

        const std::string place = LevelPath(level) + "/ParkingPlace";
        ASSERT_TRUE(manager.ParkRenderer);
        EXPECT_EQ(manager.ParkRenderer->gameObject().path().rfind(place + "/Marking/", 0), 0u);

        std::multiset<int> corners;
        for (ParkingTrigger* corner :
             world.Object(place).GetComponentsInChildren<ParkingTrigger>()) {
            corners.insert(corner->tNum);
            EXPECT_EQ(corner->tManager.get(), &manager) << corner->gameObject().path();
        }
        EXPECT_EQ(corners, (std::multiset<int>{1, 2, 3, 4}));
        std::multiset<TriggerType> ends;
        for (TriggerFrontBack* end :
             world.Object(place).GetComponentsInChildren<TriggerFrontBack>()) {
            ends.insert(end->triggerType);
            EXPECT_EQ(end->manager.get(), &manager) << end->gameObject().path();
        }
        EXPECT_EQ(ends, (std::multiset<TriggerType>{TriggerType::Front, TriggerType::Back}));
    }
}

TEST(LevelContentTest, StandingOnTheSpotForFourSecondsWinsThreeStarsAndTheNextLevel) {
    for (int level : ShippedLevels(LevelKind::Parking)) {
        SCOPED_TRACE("level " + std::to_string(level));
        ShippedWorld world;
        world.prefs.SetInt(keys::kHighestLevel, level + 1);
        world.LoadLevel(level);
        world.TeleportTo(world.Machine(), LevelPath(level) + "/ParkingPlace/Spot");
        world.StepSeconds(3.8);
        EXPECT_FALSE(world.Active("Canvas/FinishMenu"));
        EXPECT_TRUE(world.Active("Canvas/Countdown"));
        EXPECT_EQ(world.TextOf("Canvas/Countdown/Digits"), "0");
        world.StepSeconds(0.6);

        ASSERT_TRUE(world.Active("Canvas/FinishMenu"));
        EXPECT_TRUE(world.Active("Canvas/FinishMenu/Stars/Star3"));
        EXPECT_FALSE(world.Active("Canvas/FinishMenu/Stars/Star2"));
        EXPECT_FALSE(world.Active("Canvas/FinishMenu/Stars/Star1"));
        EXPECT_FALSE(world.Active("Canvas/Controls"));
        EXPECT_EQ(world.TextOf("Canvas/FinishMenu/Award/Value"), "3");
        EXPECT_EQ(world.prefs.GetInt(LevelKey(keys::kStar, level)), 3);
        EXPECT_EQ(world.prefs.GetInt(keys::kCoins), 3);
        EXPECT_EQ(world.prefs.GetInt(keys::kLevelXP), 3);
        EXPECT_EQ(world.prefs.GetInt(keys::kTotalPassed), 1);
        EXPECT_EQ(world.prefs.GetInt(keys::kHighestLevel), level + 2);
        EXPECT_EQ(world.prefs.GetInt(keys::kPassedLevels), 1);

        // The best time is the clock as it stood at the success, and the panel says so.
        ParkingManager& manager = ManagerOf(world, level);
        const float minutes = world.prefs.GetFloat(LevelKey(keys::kBestMinutes, level));
        const float seconds = world.prefs.GetFloat(LevelKey(keys::kBestSeconds, level));
        EXPECT_EQ(minutes, manager.minutes);
        EXPECT_EQ(seconds, manager.seconds);
        EXPECT_GT(minutes * 60 + seconds, 0);
        EXPECT_EQ(world.TextOf("Canvas/FinishMenu/Best"),
                  "Best Time : " + TimeText(minutes, seconds));
        auto* body = world.Machine().GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic);
    }
}

// A finger on the finish panel's Continue: it plays the next level, except on the last
// level, where the "all done" card lies over Continue and Skip and nothing changes. Whatever
// the level's kind, its win goes through the manager's success.
TEST(LevelContentTest, ContinueIsOfferedOnEveryLevelButTheLast) {
    const int count = static_cast<int>(ShippedLevels().size());
    for (int level : {count - 2, count - 1}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const bool last = level == count - 1;
        ShippedWorld world;
        world.LoadLevel(level);
        ManagerOf(world, level).Succeed();
        world.StepFrames(1);
        ASSERT_TRUE(world.Active("Canvas/FinishMenu"));
        EXPECT_EQ(world.Active("Canvas/FinishMenu/AllDone"), last);
        EXPECT_EQ(world.Active("Canvas/FailedMenu/AllDone"), last);

        const glm::vec2 finger = world.ScreenCentreOf("Canvas/FinishMenu/Continue");
        world.engine.input().TouchDown(0, finger);
        world.StepFrames(1);
        world.engine.input().TouchUp(0, finger);
        world.StepFrames(3);
        EXPECT_EQ(world.prefs.GetInt(keys::kLevelToPlay), last ? level : level + 1);
        EXPECT_EQ(world.Active("Canvas/FinishMenu"), last) << "the scene was reloaded";
    }
}

// How far the machine may stand off its spot and still fill the place, by place size.
struct PlaceCase {
    int level;
    float sideways;  // metres either way
    float lengthways;
};

TEST(LevelContentTest, OnlyAMachineInsideTheLinesAndFacingTheArrowWins) {
    // The places get narrower and shorter from level 0 to 4 to 7, and the room around the machine
    // shrinks with them.
    const PlaceCase places[] = {{0, 0.825f, 0.95f}, {4, 0.525f, 0.55f}, {7, 0.325f, 0.35f}};
    struct Pose {
        const char* name;
        float x, z, heading;  // metres from the spot in its own frame, degrees turned
        bool wins;
    };
    for (const PlaceCase& place : places) {
        // The poses lie a little to either side of the limit. On level 0, 0.825 m sideways gives
        // 0.675 m, which wins, and 1.025 m, which does not; on level 7 the winning offset is only
        // 0.175 m.
        const Pose poses[] = {
            {"just inside to the side", place.sideways - 0.15f, 0, 0, true},
            {"just inside to the front", 0, place.lengthways - 0.15f, 0, true},
            {"over the side line", place.sideways + 0.2f, 0, 0, false},
            {"over the front line", 0, place.lengthways + 0.25f, 0, false},
            {"over the back line", 0, -place.lengthways - 0.25f, 0, false},
            {"turned round", 0, 0, 180, false},
        };
        for (const Pose& pose : poses) {
            SCOPED_TRACE("level " + std::to_string(place.level) + ", " + pose.name);
            ShippedWorld world;
            world.LoadLevel(place.level);
            const Transform& spot =
                world.Object(LevelPath(place.level) + "/ParkingPlace/Spot").transform();
            const glm::quat turn = glm::angleAxis(glm::radians(pose.heading), glm::vec3(0, 1, 0));
            // The offset is rotated by the spot first, so x is sideways and z lengthways however
            // the place is turned in the world. The pose's own turn is multiplied on the right and
            // so happens about the spot's own up axis.
            world.Teleport(world.Machine(),
                           spot.position() + spot.rotation() * glm::vec3(pose.x, 0, pose.z),
                           spot.rotation() * turn);
            // Longer than the four seconds a win takes, so a losing pose had its full chance to
            // win.
            world.StepSeconds(5);
            EXPECT_EQ(world.Active("Canvas/FinishMenu"), pose.wins);
            EXPECT_EQ(world.prefs.GetInt(LevelKey(keys::kStar, place.level)), pose.wins ? 3 : 0);
        }
    }
}

// A level object the loader does not list could never be played, nor one listed out of order.
TEST(LevelContentTest, TheLoaderListsEveryLevelObjectInOrder) {
    ShippedWorld world;
    world.Load("insaat");
    const auto& levels = world.Object("Levels").GetComponent<LevelLoader>()->Levels;
    const std::vector<Transform*>& objects = world.Object("Levels").transform().children();
    ASSERT_EQ(levels.size(), objects.size());
    for (size_t level = 0; level < levels.size(); ++level) {
        EXPECT_EQ(levels[level].get(), &objects[level]->gameObject()) << level;
        EXPECT_EQ(objects[level]->gameObject().name, "Level" + std::to_string(level));
    }
}

// A cargo level is won through a finish object that its goals show; a route level through
// one or through a parking place. Shown from the start, a finish would win at once.
TEST(LevelContentTest, EveryCargoAndRouteLevelHasAWayToWinThatWaitsHidden) {
    const std::vector<LevelKind> kinds = ShippedLevels();
    for (int level = 0; level < static_cast<int>(kinds.size()); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ShippedWorld world;
        world.LoadLevel(level);
        const GameObject& root = world.Object(LevelPath(level));
        const std::vector<LevelFinish*> finishes = root.GetComponentsInChildren<LevelFinish>(true);
        for (const LevelFinish* finish : finishes) {
            EXPECT_FALSE(finish->gameObject().activeSelf()) << finish->gameObject().path();
        }
        const bool parkingPlace = world.engine.FindPath(LevelPath(level) + "/ParkingPlace");
        if (kinds[level] == LevelKind::Cargo) {
            EXPECT_FALSE(finishes.empty()) << "no finish object";
        } else if (kinds[level] == LevelKind::Route) {
            EXPECT_TRUE(!finishes.empty() || parkingPlace) << "neither a finish nor a place";
        }
    }
}

TEST(LevelContentTest, TheMachineLeftAtTheStartNeverWins) {
    for (int level = 0; level < static_cast<int>(ShippedLevels().size()); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ShippedWorld world;
        world.LoadLevel(level);
        world.StepSeconds(5);
        EXPECT_FALSE(world.Active("Canvas/FinishMenu"));
        EXPECT_EQ(world.prefs.GetInt(keys::kTotalCollisions), 0) << "the start touches something";
    }
}

// Wide places and open ground first, and a clock on at least eight levels, with lengths
// that differ.
TEST(LevelContentTest, LevelsGetHarderAndManyRunAgainstClocksOfDifferentLengths) {
    ShippedWorld world;
    std::set<float> clockLengths;
    int clocked = 0;
    for (int level : ShippedLevels(LevelKind::Parking)) {
        world.LoadLevel(level);
        ParkingManager& manager = ManagerOf(world, level);
        if (manager.timeLimit) {
            ++clocked;
            clockLengths.insert(manager.minutes * 60 + manager.seconds);
        }
        const std::vector<Transform*>& obstacles =
            world.Object(LevelPath(level) + "/Obstacles").transform().children();
        if (level < 3) {
            SCOPED_TRACE("level " + std::to_string(level));
            EXPECT_TRUE(obstacles.empty());
            EXPECT_FALSE(manager.timeLimit);
        }
    }
    EXPECT_GE(clocked, 8);
    EXPECT_GE(clockLengths.size(), 6u);
    EXPECT_GT(*clockLengths.begin(), 40.0f) << "a clock too short to drive the level";
}

}  // namespace
}  // namespace gw::test
