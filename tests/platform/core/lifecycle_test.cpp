/*
 * Drives the engine frame by frame through a TestWorld and checks which component hooks run, in
 * which order, and what lookups return after each change. Recorder components append their hook
 * calls to one journal shared by the whole process. A test therefore loads a scene, steps, and
 * drains the journal with TakeJournal before the part it wants to examine. Handles, path lookups
 * and live counts then show what survives destruction and scene changes. A final test covers the
 * application pause and its effect on the preferences, using a listener component of its own
 * instead of the journal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/prefs/memory_prefs.h"
#include "recorder.h"
#include "support/test_world.h"

using ::testing::ElementsAre;

namespace gw::test {
namespace {

// The journal is a static that outlives each test's world, so it is cleared here or entries left
// by an earlier test would appear in the next one's expectations.
class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { Journal().clear(); }
    TestWorld world;
};

TEST_F(LifecycleTest, FrameOrderWithLateInstantiateAndLateActivation) {
    ASSERT_TRUE(world.Load(R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder"}]},
        {"name": "B", "active": false, "components": [{"type": "Recorder"}]}]})"));
    // Awake and OnEnable run at once on load; the inactive object sleeps.
    EXPECT_THAT(TakeJournal(), ElementsAre("A:Awake", "A:OnEnable"));

    // The first frame has no FixedUpdate; Start comes before the first Update.
    world.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("A:Start", "A:Update", "A:LateUpdate"));

    // Mid-frame: A makes C and wakes B during its Update.
    auto* a = world.Object("A").GetComponent<Recorder>();
    // Recorder::Update notes itself before it runs this callback, so the entries of C and B land
    // after "A:Update". The callback is emptied as it runs and does not create a second C in the
    // next frame.
    a->onUpdate = [&] {
        GameObject& c = world.engine.CreateObject("C");
        c.AddComponent<Recorder>();
        world.Object("B").SetActive(true);
    };
    world.Step();
    // C and B get Awake and OnEnable inside the call that adds or activates them, but Start waits
    // for the next frame, and until then they receive no Update or LateUpdate.
    EXPECT_THAT(TakeJournal(), ElementsAre("A:FixedUpdate", "A:Update", "C:Awake", "C:OnEnable",
                                           "B:Awake", "B:OnEnable", "A:LateUpdate"));

    world.Step();
    // Start follows the order of waking, C before B, while Update and LateUpdate follow the order
    // of creation: A, B, C. C and B miss this frame's FixedUpdate because it runs before their
    // Start.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("A:FixedUpdate", "C:Start", "B:Start", "A:Update", "B:Update",
                            "C:Update", "A:LateUpdate", "B:LateUpdate", "C:LateUpdate"));
}

TEST_F(LifecycleTest, DeactivationAndEnabledFlagCallTheirHooks) {
    ASSERT_TRUE(world.Load(R"({"objects": [
        {"name": "P", "children": [{"name": "Kid", "components": [{"type": "Recorder"}]}]}]})"));
    // This frame gets Start out of the way, and draining afterwards leaves only the entries caused
    // by the switches below.
    world.Step();
    TakeJournal();
    GameObject& parent = world.Object("P");
    auto* kid = world.Object("P/Kid").GetComponent<Recorder>();

    // Switching off the parent disables the child's component, yet the child's own active flag
    // stays true. That is why switching the parent on again is enough to bring it back.
    parent.SetActive(false);
    EXPECT_FALSE(world.Object("P/Kid").activeInHierarchy());
    EXPECT_TRUE(world.Object("P/Kid").activeSelf());
    world.Step();
    parent.SetActive(true);
    kid->SetEnabled(false);
    world.Step();
    kid->SetEnabled(true);
    // Two frames ran in between, one with the parent inactive and one with the component disabled,
    // and neither left an Update entry. Enabling again repeats OnEnable but not Awake or Start.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("Kid:OnDisable", "Kid:OnEnable", "Kid:OnDisable", "Kid:OnEnable"));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesReadAsMissing) {
    ASSERT_TRUE(world.Load(R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder"}],
         "children": [{"name": "Child", "components": [{"type": "Recorder"}]}]}]})"));
    world.Step();
    TakeJournal();
    // The handles are taken while the objects live, so that the same handles can be seen to turn
    // empty later, including those to the child and its transform.
    Handle<GameObject> a = &world.Object("A");
    Handle<Recorder> child = world.Object("A/Child").GetComponent<Recorder>();
    Handle<Transform> childTransform = &world.Object("A/Child").transform();

    a->GetComponent<Recorder>()->onUpdate = [&] {
        world.engine.Destroy(a.get());
        EXPECT_TRUE(a);  // still there until the end of the frame
    };
    world.Step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(child);
    EXPECT_FALSE(childTransform);
    EXPECT_EQ(a.get(), nullptr);
    // Child never gets its Update: A's runs first and its Destroy already covers the subtree.
    // Neither object reaches LateUpdate, and teardown finishes the parent's two hooks before the
    // child's.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("A:FixedUpdate", "Child:FixedUpdate", "A:Update", "A:OnDisable",
                            "A:OnDestroy", "Child:OnDisable", "Child:OnDestroy"));
    EXPECT_EQ(world.engine.CountLive<Recorder>(), 0);
    EXPECT_EQ(world.engine.FindPath("A"), nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    ASSERT_TRUE(world.Load(R"({"objects": [{"name": "A", "components": [
        {"type": "Recorder", "fields": {"number": 1}},
        {"type": "Recorder", "fields": {"number": 2}}]}]})"));
    auto parts = world.Object("A").GetComponents<Recorder>();
    ASSERT_EQ(parts.size(), 2u);
    // Removing the component numbered 1 must leave the one numbered 2, which GetComponent then
    // returns as the first.
    world.engine.Destroy(parts[0]);
    world.Step();
    ASSERT_EQ(world.Object("A").GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(world.Object("A").GetComponent<Recorder>()->number, 2);
}

TEST_F(LifecycleTest, QueriesFindByTagNamePathAndType) {
    ASSERT_TRUE(world.Load(R"({"objects": [
        {"name": "Hidden", "tag": "Player", "active": false},
        {"name": "Root", "children": [
            {"name": "Truck", "tag": "Player", "components": [{"type": "Recorder"}]}]}]})"));
    // Hidden carries the same tag and stands first in the file, so this passes only if inactive
    // objects are skipped. FindPath below does reach them.
    EXPECT_EQ(world.engine.FindWithTag("Player"), &world.Object("Root/Truck"));
    EXPECT_EQ(world.engine.Find("Truck"), &world.Object("Root/Truck"));
    EXPECT_EQ(world.engine.Find("Hidden"), nullptr);  // inactive objects are not found
    EXPECT_NE(world.engine.FindPath("Hidden"), nullptr);
    EXPECT_EQ(world.engine.FindObjectOfType<Recorder>(),
              world.Object("Root/Truck").GetComponent<Recorder>());
    EXPECT_EQ(world.Object("Root/Truck").path(), "Root/Truck");
}

// Tag lookups follow every change of tag, activity, destruction and scene, in creation order,
// the active scene's objects before the kept ones.
TEST_F(LifecycleTest, TagLookupsFollowEveryChange) {
    ASSERT_TRUE(world.Load(R"({"objects": [
        {"name": "Kept", "tag": "Cone"},
        {"name": "A", "tag": "Cone"}, {"name": "B"}, {"name": "C", "tag": "Cone"}]})",
                           "one"));
    auto names = [&](const char* tag) {
        std::vector<std::string> found;
        for (GameObject* o : world.engine.FindGameObjectsWithTag(tag)) found.push_back(o->name);
        return found;
    };
    EXPECT_THAT(names("Cone"), ElementsAre("Kept", "A", "C"));
    world.Object("B").SetTag("Cone");
    world.Object("A").SetTag("Barrier");
    // B received the tag last but is listed before C, since the order is that of creation and not
    // of tagging.
    EXPECT_THAT(names("Cone"), ElementsAre("Kept", "B", "C"));
    EXPECT_THAT(names("Barrier"), ElementsAre("A"));
    world.Object("C").SetActive(false);
    world.engine.Destroy(&world.Object("B"));
    // Destroyed B drops out of the lookup at once, although the object itself exists until the
    // Step below. C is left out only while it is inactive and keeps its tag.
    EXPECT_THAT(names("Cone"), ElementsAre("Kept"));  // going at the end of the frame
    world.Step();
    EXPECT_EQ(world.engine.FindPath("B"), nullptr);
    world.Object("C").SetActive(true);
    EXPECT_THAT(names("Cone"), ElementsAre("Kept", "C"));

    world.engine.DontDestroyOnLoad(&world.Object("Kept"));
    ASSERT_TRUE(world.Load(R"({"objects": [{"name": "D", "tag": "Cone"}]})", "two"));
    // Kept is older than D but now comes after it, because objects of the active scene are listed
    // first.
    EXPECT_THAT(names("Cone"), ElementsAre("D", "Kept"));
    EXPECT_EQ(world.engine.FindWithTag("Cone")->name, "D");
    // A was the only holder of this tag and went away with scene "one".
    EXPECT_TRUE(names("Barrier").empty());
    GameObject& made = world.engine.CreateObject("E");
    made.SetTag("Cone");
    // An object created at run time belongs to the active scene's group, so E goes ahead of Kept
    // as well.
    EXPECT_THAT(names("Cone"), ElementsAre("D", "E", "Kept"));
}

TEST_F(LifecycleTest, KeptObjectsSurviveSceneLoads) {
    ASSERT_TRUE(world.Load(R"({"objects": [
        {"name": "Keeper", "components": [{"type": "Recorder"}]},
        {"name": "Temp", "components": [{"type": "Recorder"}]}]})",
                           "one"));
    world.engine.DontDestroyOnLoad(&world.Object("Keeper"));
    ASSERT_TRUE(world.Load(R"({"objects": [{"name": "New"}]})", "two"));
    EXPECT_NE(world.engine.FindPath("Keeper"), nullptr);
    EXPECT_EQ(world.engine.FindPath("Temp"), nullptr);
    // The one left is Keeper's; Temp's went with its scene during the load, without a Step.
    EXPECT_EQ(world.engine.CountLive<Recorder>(), 1);
    EXPECT_EQ(world.engine.scenes().activeSceneName(), "two");
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// Stores each notice with its value, so a repeated or missing one shows up in the list.
class PauseListener : public Component {
  public:
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

TEST(ApplicationTest, PauseReachesComponentsAndSavesThePreferences) {
    // Declared before the world, which holds its address, so that it is destroyed after it.
    MemoryPrefs prefs;
    TestWorld world(&prefs);
    auto* listener = world.engine.CreateObject("L").AddComponent<PauseListener>();
    prefs.SetInt("Coins", 5);
    world.engine.SetPaused(true);
    world.engine.SetPaused(true);  // no second notice
    world.engine.SetPaused(false);
    EXPECT_EQ(listener->heard, (std::vector<bool>{true, false}));
    // Three calls give one save: the repeated pause changes nothing and resuming does not save.
    EXPECT_EQ(prefs.SaveCount(), 1);
    world.engine.Quit();
    EXPECT_TRUE(world.engine.quitRequested());
}

}  // namespace
}  // namespace gw::test
