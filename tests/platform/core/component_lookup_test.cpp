// GetComponent keeps its answer per type: whatever happens to the object's components in the
// middle of a frame, the next lookup sees it, and nothing freed is ever followed.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "recorder.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// A component reached through a second base, which sits at another address than the
// component itself.
struct Pokeable {
    virtual ~Pokeable() = default;
    int pokes = 0;
};
class Poked : public Component, public Pokeable {};

class ComponentLookupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Journal().clear();
        ASSERT_TRUE(world.Load(R"({"objects": [
            {"name": "A", "components": [{"type": "Recorder", "fields": {"number": 1}},
                                         {"type": "Recorder", "fields": {"number": 2}}]},
            {"name": "Empty"}]})"));
        world.Step();
    }
    // The number of A's first live recorder, or 0 when it has none.
    int First() const {
        const Recorder* r = world.engine.FindPath("A")->GetComponent<Recorder>();
        return r ? r->number : 0;
    }
    TestWorld world;
};

TEST_F(ComponentLookupTest, ChangesInTheMiddleOfAFrameAreSeenAtOnceAndAfterIt) {
    struct Case {
        std::string what;
        std::function<void(Engine&, GameObject&)> change;
        int during;  // the first recorder's number right after the change
        int after;   // and once the frame has ended
    };
    const Case cases[] = {
        {"the first one destroyed",
         [](Engine& e, GameObject& a) { e.Destroy(a.GetComponent<Recorder>()); }, 2, 2},
        {"both destroyed",
         [](Engine& e, GameObject& a) {
             for (Recorder* r : a.GetComponents<Recorder>()) e.Destroy(r);
         },
         0, 0},
        {"both destroyed, then one added",
         [](Engine& e, GameObject& a) {
             for (Recorder* r : a.GetComponents<Recorder>()) e.Destroy(r);
             a.AddComponent<Recorder>()->number = 3;
         },
         3, 3},
        {"one added behind the two", [](Engine&, GameObject& a) { a.AddComponent<Recorder>(); }, 1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_EQ(First(), 1);  // the answer is kept from here on
        int during = -1;
        world.Object("A").GetComponent<Recorder>()->onUpdate = [&] {
            c.change(world.engine, world.Object("A"));
            during = First();
        };
        world.Step();
        EXPECT_EQ(during, c.during);
        EXPECT_EQ(First(), c.after);
        world.Step();
        EXPECT_EQ(First(), c.after);
    }
}

TEST_F(ComponentLookupTest, AnObjectWithoutOneFindsTheComponentAddedLater) {
    GameObject& empty = world.Object("Empty");
    EXPECT_EQ(empty.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(empty.GetComponent<Recorder>(), nullptr);  // the kept "none"
    Recorder* added = empty.AddComponent<Recorder>();
    EXPECT_EQ(empty.GetComponent<Recorder>(), added);
    world.engine.Destroy(added);
    EXPECT_EQ(empty.GetComponent<Recorder>(), nullptr);
    world.Step();  // freed now
    EXPECT_EQ(empty.GetComponent<Recorder>(), nullptr);
}

TEST_F(ComponentLookupTest, ASecondBaseIsFoundAtItsOwnAddress) {
    GameObject& empty = world.Object("Empty");
    EXPECT_EQ(empty.GetComponent<Pokeable>(), nullptr);
    Poked* poked = empty.AddComponent<Poked>();
    Pokeable* asBase = poked;
    EXPECT_EQ(empty.GetComponent<Pokeable>(), asBase);
    EXPECT_EQ(empty.GetComponent<Poked>(), poked);
    empty.GetComponent<Pokeable>()->pokes++;  // kept, and still the right object
    EXPECT_EQ(poked->pokes, 1);
}

}  // namespace
}  // namespace gw::test
