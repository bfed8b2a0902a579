/*
 * Checks how JSON text for scenes and prefabs becomes live objects, and how a faulty file is
 * turned away. Two components registered here give the reader fields to fill, and the fixture puts
 * a sprite and a prefab into the world's asset folder before each test. A test then loads text
 * through world.Load, or writes a file and loads it by name, at once or in the background.
 * Successful loads are judged by looking objects up by path and reading their fields. Refused ones
 * are judged by the error text and, in many tests, by a scene loaded beforehand that must still be
 * active.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/json_file.h"
#include "platform/core/registry.h"
#include "platform/core/scene_builder.h"
#include "platform/log/log.h"
#include "recorder.h"
#include "support/fifo.h"
#include "support/test_world.h"

using ::testing::HasSubstr;

namespace gw {

enum class Axis { XAxis = 0, YAxis = 1, ZAxis = 2 };
// Lists the spellings a scene file may use for an Axis. "ZAxis" reads as Axis::ZAxis, while
// "WAxis" is not in the table and is refused with "no such value". A new enum value needs its own
// pair here before files can name it.
template <>
struct EnumTable<Axis> {
    static constexpr std::array entries{std::pair{"XAxis", Axis::XAxis},
                                        std::pair{"YAxis", Axis::YAxis},
                                        std::pair{"ZAxis", Axis::ZAxis}};
};

// One field of every kind a scene file can set.
class Everything : public Component {
  public:
    int count = 0;
    float speed = 0;
    bool on = false;
    std::string label;
    glm::vec3 offset{0};
    // Read from a hex string such as "#FF8000" or from an array of components, each within 0..1.
    Color tint;
    KeyCode key = KeyCode::None;
    Axis axis = Axis::XAxis;
    // References are written in the file as a path ("Later/Inner") or a tag ("#Player"). A handle
    // to a component type is given as the object that carries it, and the load fails if that
    // object has none.
    Handle<GameObject> target;
    Handle<Transform> pivot;
    Handle<test::Recorder> recorder;
    std::vector<Handle<GameObject>> items;
    std::vector<int> numbers;
    // Asset references carry their kind as a prefix, so "clip:horn" in this field is refused for
    // not being of the form "sprite:NAME".
    AssetRef<Sprite> picture;
    AssetRef<Prefab> spawn;
    Event onClick;
    // The trailing underscore is there because delete is a C++ keyword; the registration below
    // maps the member to the plain file key "delete".
    int delete_ = 0;
};

// Refuses itself at load when its size is not positive, as a collider would.
class Sized : public Component {
  public:
    float size = 1;
    // An empty string accepts the component; any other text refuses the load and ends up in the
    // error behind the object's path and the component type. The test is written as size > 0, so
    // zero, negative numbers and NaN are all refused.
    std::string ValidateLoaded() const override {
        return size > 0 ? "" : "size must be positive, got " + std::to_string(size);
    }
};
GW_REGISTER_COMPONENT(Sized) {
    t.field("size", &Sized::size);
}

// The quoted names are the keys used in the JSON of the tests, so renaming one breaks them. A key
// that is not registered, such as "cont", is an error and is not skipped.
GW_REGISTER_COMPONENT(Everything) {
    t.field("count", &Everything::count)
        .field("speed", &Everything::speed)
        .field("on", &Everything::on)
        .field("label", &Everything::label)
        .field("offset", &Everything::offset)
        .field("tint", &Everything::tint)
        .field("key", &Everything::key)
        .field("axis", &Everything::axis)
        .field("target", &Everything::target)
        .field("pivot", &Everything::pivot)
        .field("recorder", &Everything::recorder)
        .field("items", &Everything::items)
        .field("numbers", &Everything::numbers)
        .field("picture", &Everything::picture)
        .field("spawn", &Everything::spawn)
        .field("onClick", &Everything::onClick)
        .field("delete", &Everything::delete_);
}

namespace test {
namespace {

class SceneLoadingTest : public ::testing::Test {
  protected:
    // The journal is shared by the whole test program, so entries left by an earlier test must go
    // first. The cone prefab refers to its own child by the bare name "Tip" and sets count to 1;
    // the prefab test relies on both, to tell copies apart and to see that an override stays with
    // its copy.
    void SetUp() override {
        Journal().clear();
        world.assets.Write("sprites/yellow.json", R"({"shape": "star", "color": [1, 0.8, 0]})");
        world.assets.Write("prefabs/cone.json", R"({"name": "Cone", "tag": "Obstacle",
            "components": [{"type": "Everything", "fields": {"target": "Tip", "count": 1}}],
            "children": [{"name": "Tip", "components": [{"type": "Recorder"}]}]})");
    }
    // GoogleTest builds a new fixture for each test, so no scene is carried over from one test to
    // the next.
    TestWorld world;
};

// Holder stands before Later in the file yet refers to it and its child, so references can only be
// resolved once all objects exist. The items list also names Holder itself, which checks that an
// object may point at itself.
TEST_F(SceneLoadingTest, EveryFieldKindReadsFromTheFile) {
    ASSERT_TRUE(world.Load(R"({"objects": [
        {"name": "Holder", "components": [{"type": "Everything", "fields": {
            "count": 3, "speed": 1.5, "on": true, "label": "Hi", "offset": [1, 2, 3],
            "tint": "#FF8000", "key": "LeftShift", "axis": "ZAxis", "target": "Later/Inner",
            "pivot": "#Player", "recorder": "Later", "items": ["Later", "Holder"],
            "numbers": [4, 5], "picture": "sprite:yellow", "spawn": "prefab:cone",
            "onClick": [{"target": "Later", "component": "Recorder", "op": "Count", "arg": 7},
                        {"target": "Later", "component": "Recorder", "op": "Ping"}],
            "delete": 9}}]},
        {"name": "Later", "tag": "Player", "components": [{"type": "Recorder"}],
         "children": [{"name": "Inner"}]}]})"));
    auto* e = world.Object("Holder").GetComponent<Everything>();
    EXPECT_EQ(e->count, 3);
    EXPECT_FLOAT_EQ(e->speed, 1.5f);
    EXPECT_TRUE(e->on);
    EXPECT_EQ(e->label, "Hi");
    EXPECT_EQ(e->offset, glm::vec3(1, 2, 3));
    // The green byte of "#FF8000" is 0x80, which is 128 of 255, about 0.502.
    EXPECT_NEAR(e->tint.g, 128 / 255.0f, 1e-6);
    EXPECT_EQ(e->key, KeyCode::LeftShift);
    EXPECT_EQ(e->axis, Axis::ZAxis);
    EXPECT_EQ(e->target.get(), &world.Object("Later/Inner"));
    // The file names an object by tag, but the field is a Transform handle, so it receives that
    // object's transform.
    EXPECT_EQ(e->pivot.get(), &world.Object("Later").transform());
    EXPECT_EQ(e->recorder.get(), world.Object("Later").GetComponent<Recorder>());
    ASSERT_EQ(e->items.size(), 2u);
    EXPECT_EQ(e->items[1].get(), &world.Object("Holder"));
    EXPECT_EQ(e->numbers, (std::vector<int>{4, 5}));
    ASSERT_TRUE(e->picture);
    EXPECT_EQ(e->picture->spec["shape"], "star");
    EXPECT_EQ(e->spawn->name, "cone");
    EXPECT_EQ(e->delete_, 9);

    // Loading already ran hooks such as Awake on the recorder. Taking the journal here throws
    // those entries away, so the check below sees just what the event caused.
    TakeJournal();
    e->onClick.Invoke();
    // The bindings fire in file order, and the argument 7 from the file reaches Count(int), which
    // notes "Count7".
    EXPECT_THAT(TakeJournal(), testing::ElementsAre("Later:Count7", "Later:Ping"));
}

// A binding whose target begins with a tag may name an object that does not exist yet: the load
// succeeds and the target is looked up on each Invoke. A plain path is stricter, since a binding
// to an object without the component fails the load in the table of bad files below.
TEST_F(SceneLoadingTest, AnEventTargetBelowATagIsFoundWhenItFires) {
    world.assets.Write("prefabs/machine.json", R"({"name": "Machine", "tag": "Player",
        "children": [{"name": "Arm", "components": [{"type": "Recorder"}]}]})");
    ASSERT_TRUE(world.Load(R"({"objects": [{"name": "Holder", "components": [
        {"type": "Everything", "fields": {"onClick": [
          {"target": "#Player/Arm", "component": "Recorder", "op": "Ping"}]}}]}]})"));
    auto* e = world.Object("Holder").GetComponent<Everything>();
    // The capture has to exist before Invoke, as the missing target shows up only as a log message
    // and not as an exception.
    ScopedLogCapture log;
    e->onClick.Invoke();
    EXPECT_TRUE(log.Contains("call of Recorder.Ping on a missing object")) << "none made yet";

    world.engine.Instantiate(*world.engine.assets().Find<Prefab>("machine"));
    // Drops the hooks noted while the prefab was made, leaving the journal empty for the second
    // Invoke.
    TakeJournal();
    e->onClick.Invoke();
    // Recorder notes the bare object name and not its path, hence "Arm" without "Machine".
    EXPECT_THAT(TakeJournal(), testing::ElementsAre("Arm:Ping"));
    // Writing the event back must keep the target as it was spelled, not replace it with the
    // object it resolved to, or the saved form would lose the late lookup.
    EXPECT_EQ(FieldTraits<Event>::Write(e->onClick)[0]["target"], "#Player/Arm");
}

// The number is the enum's value: 1 is YAxis. In Axis the values equal the positions in the table,
// so this test cannot tell the two readings apart.
TEST_F(SceneLoadingTest, EnumsReadByNumberToo) {
    ASSERT_TRUE(world.Load(R"({"objects": [{"name": "H", "components": [
        {"type": "Everything", "fields": {"axis": 1}}]}]})"));
    EXPECT_EQ(world.Object("H").GetComponent<Everything>()->axis, Axis::YAxis);
}

TEST_F(SceneLoadingTest, AssetsAreSharedByEveryUser) {
    ASSERT_TRUE(world.Load(R"({"objects": [
        {"name": "A", "components": [{"type": "Everything", "fields": {"picture": "sprite:yellow"}}]},
        {"name": "B", "components": [{"type": "Everything", "fields": {"picture": "sprite:yellow"}}]}]})"));
    auto* a = world.Object("A").GetComponent<Everything>();
    auto* b = world.Object("B").GetComponent<Everything>();
    // Compares addresses, not contents: both components must hold the very same sprite object.
    EXPECT_EQ(a->picture.get(), b->picture.get());
}

// The empty key in "overrides" stands for the root of the copy. Its pivot names Target, an object
// of the scene outside the prefab, while the target that comes from the prefab stays inside each
// copy.
TEST_F(SceneLoadingTest, PrefabInstancesWithOverridesAndOwnReferences) {
    ASSERT_TRUE(world.Load(R"({"objects": [
        {"name": "Target"},
        {"prefab": "cone", "name": "Cone1", "transform": {"position": [3, 0, 8]},
         "overrides": {"": {"Everything": {"count": 5, "pivot": "Target"}}}},
        {"prefab": "cone", "name": "Cone2"}]})"));
    auto* first = world.Object("Cone1").GetComponent<Everything>();
    auto* second = world.Object("Cone2").GetComponent<Everything>();
    EXPECT_EQ(first->count, 5);
    // The second copy still has the prefab's own count of 1, so the override on Cone1 did not
    // change the shared prefab.
    EXPECT_EQ(second->count, 1);
    EXPECT_EQ(first->target.get(), &world.Object("Cone1/Tip"));  // inside its own copy
    EXPECT_EQ(second->target.get(), &world.Object("Cone2/Tip"));
    EXPECT_EQ(first->pivot.get(), &world.Object("Target").transform());
    EXPECT_EQ(world.Object("Cone1").tag(), "Obstacle");
    EXPECT_EQ(world.Object("Cone1").transform().position(), glm::vec3(3, 0, 8));

    // The same prefab at run time, placed and turned.
    auto prefab = world.engine.assets().Find<Prefab>("cone");
    GameObject& made =
        world.engine.Instantiate(*prefab, {1, 2, 3}, QuaternionFromEuler({0, 90, 0}));
    EXPECT_EQ(made.GetComponent<Everything>()->target.get(),
              made.transform().Find("Tip") ? &made.transform().Find("Tip")->gameObject() : nullptr);
    EXPECT_EQ(made.transform().position(), glm::vec3(1, 2, 3));
    // The angle has gone from degrees to a quaternion and back, so it is compared with a
    // tolerance, unlike the position above.
    EXPECT_NEAR(made.transform().eulerAngles().y, 90, 1e-3);
}

// Every bad file gets one message with the file, the place and the fault, and nothing of
// it runs: the scene that was there stays.
TEST_F(SceneLoadingTest, BadFilesAreRefusedWithOneClearMessage) {
    // 300 characters are more than the 255 bytes that common Linux file systems allow in a file
    // name, so the lookup fails differently from a file that is merely absent, yet the message
    // must be the same. The string needs a name of its own because the table keeps its c_str()
    // pointer and must not outlive it.
    const std::string tooLong = R"([{"prefab": ")" + std::string(300, 'a') + R"("}])";
    struct Case {
        const char* what;
        // Just the array of objects; the loop wraps it in {"objects": ...} before loading.
        const char* objects;
        const char* message;
    };
    // Messages are matched as substrings, so a row may give just the part that matters to it. The
    // value 1e39 is chosen because it fits a double but exceeds the largest float, about 3.4e38:
    // it parses well and has to be caught when narrowed. Layers are tried just outside both ends
    // of 0..31, at 32 and -1.
    const Case cases[] = {
        {"unknown component", R"([{"name": "A", "components": [{"type": "Nope"}]}])",
         "object \"A\": unknown component type \"Nope\""},
        {"unknown field",
         R"([{"name": "A", "components": [{"type": "Everything", "fields": {"cont": 1}}]}])",
         "object \"A\": component Everything: field \"cont\": no such field"},
        {"wrong value",
         R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "Everything", "fields": {"count": "x"}}]}]}])",
         "object \"A/B\": component Everything: field \"count\": expected an integer"},
        {"missing reference",
         R"([{"name": "A", "components": [{"type": "Everything", "fields": {"target": "Nowhere/Else"}}]}])",
         "field \"target\": no object \"Nowhere/Else\""},
        {"missing component",
         R"([{"name": "A", "components": [{"type": "Everything", "fields": {"recorder": "A"}}]}])",
         "field \"recorder\": \"A\" has no component of this type"},
        {"unknown key name",
         R"([{"name": "A", "components": [{"type": "Everything", "fields": {"key": "Shift"}}]}])",
         "field \"key\": unknown key name \"Shift\""},
        {"unknown enum value",
         R"([{"name": "A", "components": [{"type": "Everything", "fields": {"axis": "WAxis"}}]}])",
         "field \"axis\": no such value"},
        {"unknown asset",
         R"([{"name": "A", "components": [{"type": "Everything", "fields": {"picture": "sprite:none"}}]}])",
         "no such sprite: none"},
        {"wrong asset kind",
         R"([{"name": "A", "components": [{"type": "Everything", "fields": {"picture": "clip:horn"}}]}])",
         "expected \"sprite:NAME\""},
        {"unknown prefab", R"([{"prefab": "ghost", "name": "G"}])", "no such prefab \"ghost\""},
        {"unknown operation",
         R"([{"name": "A", "components": [{"type": "Everything", "fields": {"onClick": [{"target": "A", "component": "Recorder", "op": "Jump"}]}}]}])",
         "Recorder has no operation Jump"},
        {"binding to an object without it",
         R"([{"name": "A", "components": [{"type": "Everything", "fields": {"onClick": [{"target": "A", "component": "Recorder", "op": "Ping"}]}}]}])",
         "\"A\" has no Recorder"},
        {"argument of the wrong kind",
         R"([{"name": "A", "components": [{"type": "Recorder"}, {"type": "Everything", "fields": {"onClick": [{"target": "A", "component": "Recorder", "op": "Count", "arg": "two"}]}}]}])",
         "binding 0: expected an integer"},
        {"unknown object key", R"([{"name": "A", "colour": 1}])",
         "object \"A\": unknown key \"colour\""},
        {"bad colour",
         R"([{"name": "A", "components": [{"type": "Everything", "fields": {"tint": [2, 0, 0]}}]}])",
         "colour components lie in 0..1"},
        {"bad transform", R"([{"name": "A", "transform": {"position": [1, 2]}}])",
         "object \"A\": transform: position: expected an array of 3 numbers"},
        {"position beyond a float", R"([{"name": "A", "transform": {"position": [1e39, 0, 0]}}])",
         "object \"A\": transform: position: expected a finite number within a float's range, "
         "got 1e+39"},
        {"float field beyond a float",
         R"([{"name": "A", "components": [{"type": "Everything", "fields": {"speed": -1e39}}]}])",
         "object \"A\": component Everything: field \"speed\": expected a finite number within "
         "a float's range"},
        {"component that refuses its values",
         R"([{"name": "A", "children": [{"name": "Box", "components": [{"type": "Sized", "fields": {"size": 0}}]}]}])",
         "object \"A/Box\": component Sized: size must be positive"},
        {"layer above 31", R"([{"name": "A", "layer": 32}])",
         "object \"A\": layer: a layer lies in 0..31, got 32"},
        {"negative layer", R"([{"name": "A", "layer": -1}])",
         "layer: a layer lies in 0..31, got -1"},
        {"layer of a prefab copy", R"([{"prefab": "cone", "name": "A", "layer": 40}])",
         "layer: a layer lies in 0..31"},
        {"name with a slash", R"([{"name": "A", "children": [{"name": "B/C"}]}])",
         "name: an object's name holds no \"/\" or \"..\", got \"B/C\""},
        {"name going up", R"([{"name": ".."}])", "got \"..\""},
        {"name with two dots inside", R"([{"name": "A..B"}])", "got \"A..B\""},
        {"prefab copy renamed with a slash", R"([{"prefab": "cone", "name": "x/y"}])",
         "holds no \"/\""},
        {"prefab name too long for a file", tooLong.c_str(), "no such prefab \"aaaa"},
    };
    // The second argument is the scene's name, which later shows up as activeSceneName() and, for
    // "bad", as scenes/bad.json in the error.
    ASSERT_TRUE(world.Load(
        R"({"objects": [{"name": "Good", "components": [{"type": "Recorder"}]}]})", "good"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loading "good" made its recorder write entries; without this clear, the check for an
        // empty journal would fail on hooks that have nothing to do with the bad scene.
        Journal().clear();
        EXPECT_FALSE(world.Load(std::string(R"({"objects": )") + c.objects + "}", "bad"));
        EXPECT_THAT(world.engine.scenes().lastError(), HasSubstr("scenes/bad.json: "));
        EXPECT_THAT(world.engine.scenes().lastError(), HasSubstr(c.message));
        EXPECT_TRUE(Journal().empty()) << "a hook of the bad scene ran";
        EXPECT_EQ(world.engine.scenes().activeSceneName(), "good");
        EXPECT_NE(world.engine.FindPath("Good"), nullptr);
        EXPECT_EQ(world.engine.FindPath("A"), nullptr);
    }
}

TEST_F(SceneLoadingTest, BadJsonNamesTheFileAndByte) {
    // The text stops where the value of "name" should begin, so the parser meets the end of input
    // and reports the byte.
    world.assets.Write("scenes/broken.json", R"({"objects": [ {"name": )");
    EXPECT_FALSE(world.engine.scenes().LoadNow("broken"));
    EXPECT_THAT(world.engine.scenes().lastError(),
                HasSubstr("broken.json: not valid JSON at byte"));
    EXPECT_FALSE(world.engine.scenes().LoadNow("missing"));
    EXPECT_THAT(world.engine.scenes().lastError(), HasSubstr("missing.json: cannot be read"));
    // A name that climbs out of the folder gets its own message, distinct from that of a file
    // which cannot be read.
    EXPECT_FALSE(world.engine.scenes().LoadNow("../../etc/passwd"));
    EXPECT_THAT(world.engine.scenes().lastError(), HasSubstr("bad scene name"));
}

// A prefab that holds itself, directly or through others, would be copied without end: the
// load is refused where the circle closes, naming every prefab on it.
TEST_F(SceneLoadingTest, APrefabInsideItselfIsRefusedNamingThePrefabs) {
    world.assets.Write("prefabs/loop.json",
                       R"({"name": "Loop", "children": [{"prefab": "loop"}]})");
    world.assets.Write("prefabs/ping.json",
                       R"({"name": "Ping", "children": [{"prefab": "pong"}]})");
    world.assets.Write("prefabs/pong.json",
                       R"({"name": "Pong", "children": [{"prefab": "ping"}]})");
    const struct {
        const char* what;
        const char* objects;
        // The file expected in the error is the one whose child closes the circle, not the scene
        // that began the load. For ping and pong that is pong.json, since it asks for ping again.
        const char* file;
        const char* message;
    } cases[] = {
        {"directly", R"([{"name": "A", "children": [{"prefab": "loop"}]}])", "prefabs/loop.json",
         "prefab \"loop\" contains itself: \"loop\" → \"loop\""},
        {"through another", R"([{"prefab": "ping", "name": "A"}])", "prefabs/pong.json",
         "prefab \"ping\" contains itself: \"ping\" → \"pong\" → \"ping\""},
    };
    ASSERT_TRUE(world.Load(R"({"objects": [{"name": "Good"}]})", "good"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(world.Load(std::string(R"({"objects": )") + c.objects + "}", "bad"));
        EXPECT_THAT(world.engine.scenes().lastError(), HasSubstr(c.file));
        EXPECT_THAT(world.engine.scenes().lastError(), HasSubstr(c.message));
        EXPECT_EQ(world.engine.scenes().activeSceneName(), "good");
    }
}

// Prefabs that each hold two copies of the next double at every level: a few small files
// would make millions of objects. A load, from a scene or made during play, stops at the cap
// and is refused naming its file and the prefabs it was copying.
TEST_F(SceneLoadingTest, PrefabsThatMultiplyStopAtTheObjectCap) {
    // Finds the smallest depth whose full tree goes over the cap. With prefabs twice0 to twiceN,
    // each level doubles the one above, giving 2^(N+1) - 1 objects. Were the cap 100, N = 5 would
    // make 63 and N = 6 would make 127, so the loop would stop at 6. Computing it keeps the test
    // valid when the cap changes.
    int levels = 0;
    while ((size_t{2} << levels) - 1 <= SceneBuilder::kMaxObjects) ++levels;
    for (int i = 0; i < levels; ++i) {
        const std::string next = R"({"prefab": "twice)" + std::to_string(i + 1) + R"("})";
        world.assets.Write("prefabs/twice" + std::to_string(i) + ".json",
                           R"({"name": "T", "children": [)" + next + ", " + next + "]}");
    }
    // The last prefab has no children, so the chain ends and no prefab contains itself; only the
    // cap can refuse this load.
    world.assets.Write("prefabs/twice" + std::to_string(levels) + ".json", R"({"name": "Leaf"})");
    const std::string capped =
        "makes more than " + std::to_string(SceneBuilder::kMaxObjects) + " objects";
    ASSERT_TRUE(world.Load(R"({"objects": [{"name": "Good"}]})", "good"));

    EXPECT_FALSE(world.Load(R"({"objects": [{"prefab": "twice0"}]})", "bad"));
    EXPECT_THAT(world.engine.scenes().lastError(), HasSubstr("scenes/bad.json: " + capped));
    EXPECT_THAT(world.engine.scenes().lastError(),
                HasSubstr("prefabs copied inside each other: \"twice0\" → \"twice1\""));
    EXPECT_EQ(world.engine.scenes().activeSceneName(), "good");

    // Finding the prefab succeeds, because its own file is small and well formed. The objects
    // multiply only when it is copied.
    auto prefab = world.engine.assets().Find<Prefab>("twice0");
    ASSERT_TRUE(prefab);
    // Instantiate reports failure by throwing LoadError, where a scene load returns false. The
    // ADD_FAILURE line is reached only if nothing was thrown. With no scene file involved, the
    // message begins with the prefab's file.
    try {
        world.engine.Instantiate(*prefab);
        ADD_FAILURE() << "made";
    } catch (const LoadError& e) {
        EXPECT_THAT(e.what(), HasSubstr("prefabs/twice0.json: " + capped));
    }
    // Every prefab of the chain but the leaf calls its object "T", so a half-made copy left at the
    // root would be found under that name.
    EXPECT_EQ(world.engine.FindPath("T"), nullptr);
    EXPECT_NE(world.engine.FindPath("Good"), nullptr);
}

// Files no editor writes: each is refused with the reader's message, quickly and without
// growing the stack or the heap without end, whether loaded at once or in the background.
TEST_F(SceneLoadingTest, HostileFilesAreRefusedByTheReader) {
    // The brackets are never closed. The nesting bound must therefore trip while reading, since a
    // parser that went on to the end would report invalid JSON instead.
    std::string deepTree;
    for (int i = 0; i < 100000; ++i) deepTree += R"({"name": "N", "children": [)";
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"a number beyond a double",
         R"({"objects": [{"name": "A", "components": [{"type": "Sized", "fields": {"size": 1e400}}]}]})",
         "number overflow parsing '1e400'"},
        {"arrays 10^5 deep",
         R"({"objects": [{"name": "A", "components": [{"type": "Sized", "fields": {"size": )" +
             std::string(100000, '[') + std::string(100000, ']') + "}}]}]}",
         "nested deeper than 256 levels at byte"},
        {"objects 10^5 deep", R"({"objects": [)" + deepTree, "nested deeper than 256 levels"},
    };
    ASSERT_TRUE(world.Load(R"({"objects": [{"name": "Good"}]})", "good"));
    // With this set, the single Step after LoadSceneAsync is enough for the load to be finished
    // when isDone() is checked.
    world.engine.scenes().SetWaitForBackgroundLoads(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world.assets.Write("scenes/hostile.json", c.text);
        EXPECT_FALSE(world.engine.scenes().LoadNow("hostile"));
        EXPECT_THAT(world.engine.scenes().lastError(), HasSubstr("scenes/hostile.json: "));
        EXPECT_THAT(world.engine.scenes().lastError(), HasSubstr(c.message));
        // A background load carries its error in the returned object, and isDone() is true for a
        // refused load as well, so a caller has to look at error() too.
        auto background = world.engine.scenes().LoadSceneAsync("hostile");
        world.Step();
        EXPECT_TRUE(background->isDone());
        EXPECT_THAT(background->error(), HasSubstr(c.message));
        EXPECT_EQ(world.engine.scenes().activeSceneName(), "good");
    }
    // A regular file past the cap is refused by its size, before a byte of it is read.
    world.assets.Write("scenes/huge.json", "{}");
    // One byte over the limit is the smallest size to be refused. The message below spells out 64
    // MiB, so changing the constant means changing that text as well.
    std::filesystem::resize_file(world.assets / "scenes/huge.json", kMaxJsonFileBytes + 1);
    EXPECT_FALSE(world.engine.scenes().LoadNow("huge"));
    EXPECT_THAT(world.engine.scenes().lastError(), HasSubstr("huge.json: larger than 64 MiB"));
}

// What is not a regular file is refused without waiting: a FIFO would hold the loader until
// a writer came, a device may never end.
TEST_F(SceneLoadingTest, WhatIsNotARegularFileIsRefusedAtOnce) {
    const std::filesystem::path scenes = world.assets / "scenes";
    // Creates a directory whose name ends in .json and, on the way, the scenes folder that the
    // next two entries need.
    std::filesystem::create_directories(scenes / "folder.json");
    test::MakeFifo(scenes / "fifo.json");
    // Reading /dev/zero never reaches an end. The entry itself is a symbolic link, so the check
    // has to judge what the link leads to.
    std::filesystem::create_symlink("/dev/zero", scenes / "endless.json");
    world.engine.scenes().SetWaitForBackgroundLoads(true);
    for (const char* name : {"folder", "fifo", "endless"}) {
        SCOPED_TRACE(name);
        const std::string message = std::string(name) + ".json: not a regular file";
        EXPECT_FALSE(test::ReadFromFifo(scenes / "fifo.json",
                                        [&] { return world.engine.scenes().LoadNow(name); }));
        EXPECT_THAT(world.engine.scenes().lastError(), HasSubstr(message));
        auto background = world.engine.scenes().LoadSceneAsync(name);
        test::ReadFromFifo(scenes / "fifo.json", [&] { world.Step(); });
        EXPECT_TRUE(background->isDone());
        EXPECT_THAT(background->error(), HasSubstr(message));
    }
}

// Real files nest far less than the bound: a tree a hundred objects deep loads.
TEST_F(SceneLoadingTest, ADeepButReasonableTreeLoads) {
    // The brace of N0 stays open here. The first loop nests 99 more objects, the second closes
    // those 99, and the "}]}" in the Write call closes N0, the objects array and the document.
    // Each child adds an array and an object, so the text nests 3 + 2 * 99 = 201 levels, below the
    // bound of 256.
    std::string tree = R"({"name": "N0")";
    for (int i = 1; i < 100; ++i) tree += R"(, "children": [{"name": "N)" + std::to_string(i) + '"';
    for (int i = 1; i < 100; ++i) tree += "}]";
    world.assets.Write("scenes/deep.json", R"({"objects": [)" + tree + "}]}");
    ASSERT_TRUE(world.engine.scenes().LoadNow("deep")) << world.engine.scenes().lastError();
    std::string path = "N0";
    for (int i = 1; i < 100; ++i) path += "/N" + std::to_string(i);
    EXPECT_NE(world.engine.FindPath(path), nullptr);
}

// An error names a bad value by its first few dozen characters, however large it is.
TEST_F(SceneLoadingTest, ABadValueIsQuotedByItsStartOnly) {
    nlohmann::json numbers = nlohmann::json::array();
    for (int i = 0; i < 100000; ++i) numbers.push_back(i);
    // The components list holds one element, the array of 100000 numbers, in the place where a
    // component object is expected.
    nlohmann::json scene = {{"objects", {{{"name", "A"}, {"components", {numbers}}}}}};
    // Takes a document that is already parsed, so the file reader and its limits play no part
    // here.
    EXPECT_FALSE(world.engine.scenes().LoadDocument("bad", scene));
    const std::string& error = world.engine.scenes().lastError();
    EXPECT_THAT(error, HasSubstr("expected an object, got [0, 1, 2, 3, 4, 5"));
    EXPECT_THAT(error, HasSubstr("…"));
    // The bound covers the whole message in bytes, place and expectation included. Quoted in full,
    // the array alone would take more than 600,000 characters.
    EXPECT_LT(error.size(), 200u) << error;
}

}  // namespace
}  // namespace test
}  // namespace gw
