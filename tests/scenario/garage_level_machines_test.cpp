// The garage shows the machines that levels bring with them, so that a player knows them
// before meeting them: LEVEL MACHINES (or L) puts them on the stand one by one in place of
// the garage's own controls, named and not for sale; BACK brings the garage back as it was.
// Nothing about the player's machines changes.

#include <gtest/gtest.h>

#include "garage/garage_keys.h"
#include "garage/level_machine_show.h"
#include "machine/machine_kind.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

class GarageLevelMachinesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.Load("Garage");
        world.StepFrames(2);
    }
    std::string Kind() {
        const MachineKind* kind = world.Machine().GetComponent<MachineKind>();
        return kind ? kind->kind : "backhoe";
    }
    ShippedWorld world;
};

TEST_F(GarageLevelMachinesTest, TheLevelMachinesAreShownNamedAndNotForSale) {
    world.Press(KeyCode::RightArrow);  // a machine not bought yet on the stand
    const int truck = world.prefs.GetInt(keys::kTruckID);
    ASSERT_TRUE(world.Active("Canvas/Buy"));
    world.Press(KeyCode::L);
    EXPECT_TRUE(world.Active("Canvas/LevelMachinesPanel"));
    EXPECT_EQ(Kind(), "dozer");
    EXPECT_EQ(world.TextOf("Canvas/LevelMachinesPanel/Name"), "DOZER");
    EXPECT_NE(world.TextOf("Canvas/LevelMachinesPanel/Levels").find("levels 33 and 34"),
              std::string::npos);
    for (const char* hidden : {"Canvas/Controls", "Canvas/Buy", "Canvas/Lock", "Canvas/MachineName",
                               "Canvas/LevelMachinesButton"}) {
        EXPECT_FALSE(world.Active(hidden)) << hidden;
    }
    world.Press(KeyCode::Return);  // the Buy button's key: its button is away
    for (const char* next : {"crane", "pallet", "pallet"}) {
        world.Press(KeyCode::RightArrow);
        EXPECT_EQ(Kind(), next) << "in turn, and past the end the shown machine stays";
    }
    EXPECT_EQ(world.TextOf("Canvas/LevelMachinesPanel/Name"), "PALLET CARRIER");
    for (const char* before : {"crane", "dozer", "dozer"}) {
        world.Press(KeyCode::LeftArrow);
        EXPECT_EQ(Kind(), before);
    }
    EXPECT_EQ(world.prefs.GetInt(keys::kTruckID), truck);

    world.Press(KeyCode::Backspace);
    EXPECT_FALSE(world.Active("Canvas/LevelMachinesPanel"));
    EXPECT_EQ(Kind(), "backhoe");
    EXPECT_EQ(world.Machine().name, "Rover") << "the machine shown before";
    EXPECT_TRUE(world.Active("Canvas/Controls"));
    EXPECT_TRUE(world.Active("Canvas/Buy")) << "still not bought";
    EXPECT_TRUE(world.Active("Canvas/LevelMachinesButton"));
    EXPECT_EQ(world.prefs.GetInt(VehicleKey(keys::kTruck, truck)), 0);
    EXPECT_EQ(world.prefs.GetInt(keys::kTruckID), truck);
}

TEST_F(GarageLevelMachinesTest, EveryLevelMachineHasANameAndItsLevelsAndStepsInTurn) {
    LevelMachineShow& show = *world.Object("LevelMachines").GetComponent<LevelMachineShow>();
    ASSERT_FALSE(show.machines.empty());
    EXPECT_EQ(show.names.size(), show.machines.size());
    EXPECT_EQ(show.levels.size(), show.machines.size());
    show.Open();
    world.StepFrames(1);
    for (size_t i = 0; i < show.machines.size(); ++i) {
        SCOPED_TRACE(show.names[i]);
        EXPECT_EQ(show.shown(), static_cast<int>(i));
        EXPECT_NE(world.Machine().GetComponent<MachineKind>(), nullptr) << "a level's machine";
        EXPECT_EQ(world.engine.FindGameObjectsWithTag("Player").size(), 2u)
            << "one machine, whose cabin is tagged too";
        show.Next();
        world.StepFrames(1);
    }
}

}  // namespace
}  // namespace gw::test
