/*
 * Checks which groups of on-screen controls the panel shows for the machine in the scene. A swap
 * hides the driving pedals and shows the arm panel, and a second swap goes back. Within the arm
 * panel a group appears if the machine has the matching part or is of the matching kind. The
 * second test edits the scene text before loading it, so both share one layout.
 */
#include <gtest/gtest.h>

#include "machine/machine_panel.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// A machine with a rear arm only, and the panel's groups for every part.
constexpr const char* kPanelScene = R"({"objects": [
    {"name": "Machine", "components": [{"type": "RearArron"}]},
    {"name": "Controls", "children": [
        {"name": "Pedals"},
        {"name": "Panel", "components": [{"type": "MachinePanel", "fields": {
            "drivingControls": ["Controls/Pedals"], "armPanel": "Controls/Panel/Arm",
            "frontControls": "Controls/Panel/Arm/Front",
            "bucketControls": "Controls/Panel/Arm/Bucket",
            "rearControls": "Controls/Panel/Arm/Rear",
            "cabinControls": "Controls/Panel/Arm/Cabin"}}],
         "children": [{"name": "Arm", "children": [
            {"name": "Front"}, {"name": "Bucket"}, {"name": "Rear"}, {"name": "Cabin"}]}]}]}]})";

TEST(MachinePanelTest, TheSwapTradesThePedalsForThePanelShowingOnlyThePartsThereAre) {
    TestWorld world;
    ASSERT_TRUE(world.Load(kPanelScene));
    world.Step();
    // Looks the object up by path at each call, so it reads the state after the latest swap.
    auto active = [&](const char* path) { return world.Object(path).activeSelf(); };
    EXPECT_TRUE(active("Controls/Pedals"));
    EXPECT_FALSE(active("Controls/Panel/Arm"));
    auto& panel = *world.Object("Controls/Panel").GetComponent<MachinePanel>();
    panel.SwapPanel();
    EXPECT_FALSE(active("Controls/Pedals"));
    EXPECT_TRUE(active("Controls/Panel/Arm"));
    EXPECT_TRUE(active("Controls/Panel/Arm/Rear"));
    // The machine has a rear arm alone, so these three must be off although their parent panel is
    // showing.
    for (const char* missing : {"Front", "Bucket", "Cabin"})
        EXPECT_FALSE(active((std::string("Controls/Panel/Arm/") + missing).c_str())) << missing;
    panel.SwapPanel();
    EXPECT_TRUE(active("Controls/Pedals"));
    EXPECT_FALSE(active("Controls/Panel/Arm"));
}

// A dozer's blade is a front arm, yet it gets its own group with its own words, and
// none of the loader's.
TEST(MachinePanelTest, AMachineOfAnotherKindGetsItsOwnGroupInsteadOfTheBackhoes) {
    std::string scene = kPanelScene;
    const std::string machine = R"({"type": "RearArron"})";
    // The search text must match the scene to the letter: if find came back empty-handed, replace
    // would throw for a position past the end. The rear arm gives way to a front arm here, and the
    // kind is added beside it.
    scene.replace(
        scene.find(machine), machine.size(),
        R"({"type": "FrontArrow"}, {"type": "MachineKind", "fields": {"kind": "dozer"}})");
    const std::string cabin = R"("cabinControls": "Controls/Panel/Arm/Cabin")";
    scene.replace(
        scene.find(cabin), cabin.size(),
        std::string(cabin) +
            R"(, "kindControls": ["Controls/Panel/Arm/dozer", "Controls/Panel/Arm/crane"])");
    // The groups named in kindControls must exist as objects under the arm panel too, so both are
    // added next to Cabin.
    const std::string groups = R"({"name": "Cabin"})";
    scene.replace(scene.find(groups), groups.size(),
                  R"({"name": "Cabin"}, {"name": "dozer"}, {"name": "crane"})");
    TestWorld world;
    ASSERT_TRUE(world.Load(scene));
    world.Step();
    world.Object("Controls/Panel").GetComponent<MachinePanel>()->SwapPanel();
    // The crane group is listed like the dozer's but must stay hidden, which shows that the groups
    // are chosen by the machine's kind. Front is hidden even though the machine has a front arm.
    for (const auto& [group, shown] : std::vector<std::pair<std::string, bool>>{
             {"dozer", true}, {"crane", false}, {"Front", false}, {"Rear", false}}) {
        EXPECT_EQ(world.Object("Controls/Panel/Arm/" + group).activeSelf(), shown) << group;
    }
}

}  // namespace
}  // namespace gw::test
