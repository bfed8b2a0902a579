// The six volumes of the parking place and the flags they hold on the manager.

#include <string>

#include <gtest/gtest.h>

#include "level_world.h"
#include "levelplay/parking_trigger.h"
#include "levelplay/trigger_front_back.h"

namespace gw::test {
namespace {

// Each row calls OnTriggerStay by hand on one corner with its tNum changed, then checks all six
// flags, so a number that set a second flag as well would fail. A tNum of 3, for example, has to
// leave t2 true and the other five false.
TEST(ParkingVolumesTest, CornerNumbersPickTheirFlag) {
    struct Case {
        int tNum;
        bool ParkingManager::*flag;  // null: no flag at all
    };
    const Case cases[] = {{1, &ParkingManager::t0},
                          {2, &ParkingManager::t1},
                          {3, &ParkingManager::t2},
                          {4, &ParkingManager::t3},
                          {0, nullptr},
                          {5, nullptr},
                          {-1, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE("tNum " + std::to_string(c.tNum));
        // A new world for each row starts with the flags clear; in a shared one, t0 from the first
        // row could still be set in the second.
        LevelWorld level;
        auto* corner = level.world.Object("Place/Corner1").GetComponent<ParkingTrigger>();
        corner->tNum = c.tNum;
        corner->OnTriggerStay(level.ColliderOf("Vehicle"));
        ParkingManager& m = level.manager();
        for (bool ParkingManager::*flag :
             {&ParkingManager::t0, &ParkingManager::t1, &ParkingManager::t2, &ParkingManager::t3,
              &ParkingManager::tFront, &ParkingManager::tBack}) {
            // In the rows with a null flag no pointer in the list equals c.flag, so all six flags
            // are expected to be false.
            EXPECT_EQ(m.*flag, flag == c.flag);
        }
    }
}

// Corner3 is the volume behind t2. OnTriggerStay may set the flag for the vehicle's own collider
// or the trailer's; the child Vehicle/Front counts for an end volume but is refused here.
TEST(ParkingVolumesTest, CornersHoldTheVehicleOrItsTrailer) {
    struct Case {
        const char* collider;
        bool holds;
    };
    const Case cases[] = {
        {"Vehicle", true}, {"Trailer", true}, {"Stranger", false}, {"Vehicle/Front", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collider);
        LevelWorld level;
        auto* corner = level.world.Object("Place/Corner3").GetComponent<ParkingTrigger>();
        corner->OnTriggerStay(level.ColliderOf(c.collider));
        EXPECT_EQ(level.manager().t2, c.holds);
        // Something else leaving does not clear the flag; the holder leaving does.
        corner->OnTriggerExit(level.ColliderOf("Stranger"));
        EXPECT_EQ(level.manager().t2, c.holds);
        corner->OnTriggerExit(level.ColliderOf(c.collider));
        EXPECT_FALSE(level.manager().t2);
    }
}

// The end volumes are driven through OnTriggerEnter, not OnTriggerStay as the corners are, and
// each answers to the collider of its own end. Both flags are read in each row, so a front volume
// that set tBack would be caught.
TEST(ParkingVolumesTest, EndVolumesHoldOnlyTheMatchingEnd) {
    struct Case {
        const char* volume;
        const char* collider;
        bool front, back;
    };
    const Case cases[] = {
        {"Place/FrontEnd", "Vehicle/Front", true, false},
        {"Place/FrontEnd", "Vehicle/Back", false, false},
        {"Place/FrontEnd", "Vehicle", false, false},
        {"Place/BackEnd", "Vehicle/Back", false, true},
        {"Place/BackEnd", "Vehicle/Front", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.volume) + " with " + c.collider);
        LevelWorld level;
        auto* end = level.world.Object(c.volume).GetComponent<TriggerFrontBack>();
        end->OnTriggerEnter(level.ColliderOf(c.collider));
        EXPECT_EQ(level.manager().tFront, c.front);
        EXPECT_EQ(level.manager().tBack, c.back);
        end->OnTriggerExit(level.ColliderOf(c.collider));
        EXPECT_FALSE(level.manager().tFront);
        EXPECT_FALSE(level.manager().tBack);
    }
}

// With a manager in place these calls would set t0 and tFront. With null pointers they must return
// without touching the level's own manager, which is still there to be read.
TEST(ParkingVolumesTest, VolumesWithoutAManagerDoNothing) {
    LevelWorld level;
    auto* corner = level.world.Object("Place/Corner1").GetComponent<ParkingTrigger>();
    auto* end = level.world.Object("Place/FrontEnd").GetComponent<TriggerFrontBack>();
    corner->tManager = nullptr;
    end->manager = nullptr;
    corner->OnTriggerStay(level.ColliderOf("Vehicle"));
    end->OnTriggerEnter(level.ColliderOf("Vehicle/Front"));
    EXPECT_FALSE(level.manager().t0);
    EXPECT_FALSE(level.manager().tFront);
}

TEST(ParkingVolumesTest, EndTypeIsReadByNameOrNumberAndRefusedOtherwise) {
    TestWorld world;
    // The scene text is split at the value of triggerType, so the three loads differ in nothing
    // else. An unknown name makes Load itself return false instead of falling back to Front.
    const std::string before = R"({"objects": [{"name": "End", "components": [
        {"type": "TriggerFrontBack", "fields": {"triggerType": )";
    const std::string after = "}}]}]}";
    ASSERT_TRUE(world.Load(before + R"("Back")" + after));
    EXPECT_EQ(world.Object("End").GetComponent<TriggerFrontBack>()->triggerType, TriggerType::Back);
    ASSERT_TRUE(world.Load(before + "0" + after));
    EXPECT_EQ(world.Object("End").GetComponent<TriggerFrontBack>()->triggerType,
              TriggerType::Front);
    EXPECT_FALSE(world.Load(before + R"("Side")" + after));
}

}  // namespace
}  // namespace gw::test
