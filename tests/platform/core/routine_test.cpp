/*
 * Checks when coroutines resume, what stops them and how they fail. The routines at the top await
 * one kind of wait each and note their progress in the shared journal. The fixture starts them on
 * a single Recorder named R, steps the world and reads the notes back, either as an exact list or
 * as the number of the frame in which a note appears. Frames last 0.02 s, so a wait of 0.1 s ends
 * in the fifth.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "recorder.h"
#include "support/test_world.h"

using ::testing::ElementsAre;

namespace gw::test {
namespace {

// Routines written the way game components write them.
Routine WaitThenNote(Recorder* self, float seconds) {
    co_await WaitForSeconds{seconds};
    self->Note("waited");
}

Routine Phases(Recorder* self) {
    co_await NextFrame{};
    self->Note("next frame");
    co_await WaitForEndOfFrame{};
    self->Note("end of frame");
}

Routine Inner(Recorder* self) {
    self->Note("inner begins");
    co_await WaitForSeconds{0.1f};
    self->Note("inner ends");
}

Routine Outer(Recorder* self) {
    co_await Inner(self);
    self->Note("outer resumes");
}

// The wait comes first so that the exception is thrown while the engine resumes the routine, not
// inside StartCoroutine.
Routine Throws(Recorder*) {
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

class RoutineTest : public ::testing::Test {
  protected:
    // One frame is run and its journal dropped, so Awake, OnEnable and Start are over before a
    // test begins.
    void SetUp() override {
        Journal().clear();
        ASSERT_TRUE(
            world.Load(R"({"objects": [{"name": "R", "components": [{"type": "Recorder"}]}]})"));
        recorder = world.Object("R").GetComponent<Recorder>();
        world.Step();
        TakeJournal();
    }
    // Returns the 1-based frame in which R noted the entry, or -1 if it did not within the limit.
    // It drains the journal each frame, so other entries of those frames are lost to the caller.
    int FramesUntil(const std::string& entry, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            world.Step();
            for (const auto& e : TakeJournal()) {
                if (e == "R:" + entry) return frame;
            }
        }
        return -1;
    }
    TestWorld world;
    Recorder* recorder = nullptr;
};

TEST_F(RoutineTest, SecondsWaitIsFrozenByTimeScaleZero) {
    recorder->StartCoroutine(WaitThenNote(recorder, 4));
    Time::SetTimeScale(0);
    EXPECT_EQ(FramesUntil("waited", 500), -1);  // 10 s of frames, no game time
    Time::SetTimeScale(1);
    const double resumedAt = world.engine.time().time;
    // The full 4 / 0.02 = 200 frames are still needed, so the 500 frozen frames counted nothing
    // towards the wait.
    EXPECT_EQ(FramesUntil("waited", 500), 200);  // 4 s at 0.02 s a frame
    EXPECT_NEAR(world.engine.time().time - resumedAt, 4.0, 1e-6);
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameRunInTheirPhases) {
    recorder->StartCoroutine(Phases(recorder));
    world.Step();
    // A routine waiting for the next frame resumes between Update and LateUpdate; one waiting for
    // the end of the frame resumes after LateUpdate.
    EXPECT_THAT(TakeJournal(), ElementsAre("R:FixedUpdate", "R:Update", "R:next frame",
                                           "R:LateUpdate", "R:end of frame"));
}

TEST_F(RoutineTest, StoppedRoutinesNeverResume) {
    struct Case {
        const char* name;
        std::function<void(TestWorld&, Recorder*, RoutineHandle)> stop;
    };
    const Case cases[] = {
        {"stop one", [](TestWorld&, Recorder* r, RoutineHandle h) { r->StopCoroutine(h); }},
        {"stop all", [](TestWorld&, Recorder* r, RoutineHandle) { r->StopAllCoroutines(); }},
        {"deactivate",
         [](TestWorld&, Recorder* r, RoutineHandle) { r->gameObject().SetActive(false); }},
        {"destroy component",
         [](TestWorld& w, Recorder* r, RoutineHandle) { w.engine.Destroy(r); }},
        {"destroy object",
         [](TestWorld& w, Recorder* r, RoutineHandle) { w.engine.Destroy(&r->gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld local;
        ASSERT_TRUE(
            local.Load(R"({"objects": [{"name": "R", "components": [{"type": "Recorder"}]}]})"));
        auto* r = local.Object("R").GetComponent<Recorder>();
        RoutineHandle h = r->StartCoroutine(WaitThenNote(r, 0.1f));
        // Two frames are 0.04 s of the 0.1 s wait, so the routine is stopped while suspended. The
        // 20 frames afterwards would be ample for it to finish.
        local.Step(2);
        c.stop(local, r, h);
        local.Step(20);
        auto journal = TakeJournal();
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "R:waited"), 0);
        // A stopped routine must also leave the engine's list, not merely stay silent.
        EXPECT_EQ(local.engine.routines().count(), 0u);
    }
}

TEST_F(RoutineTest, ReactivatedObjectDoesNotRestartOldRoutines) {
    recorder->StartCoroutine(WaitThenNote(recorder, 0.1f));
    recorder->gameObject().SetActive(false);
    recorder->gameObject().SetActive(true);
    // Deactivation ends the routine for good; activating the object again does not pick it up.
    EXPECT_EQ(FramesUntil("waited", 20), -1);
    // An inactive object starts nothing.
    recorder->gameObject().SetActive(false);
    // The handle returned for a refused start tests as false.
    EXPECT_FALSE(recorder->StartCoroutine(WaitThenNote(recorder, 0)));
}

TEST_F(RoutineTest, AwaitedRoutineRunsInsideItsCaller) {
    recorder->StartCoroutine(Outer(recorder));
    EXPECT_THAT(TakeJournal(), ElementsAre("R:inner begins"));  // runs at once to its wait
    // The inner wait of 0.1 s takes 5 frames, and the outer routine goes on in the same frame the
    // inner one ends.
    EXPECT_EQ(FramesUntil("outer resumes", 20), 5);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    ScopedLogCapture log;
    recorder->StartCoroutine(Throws(recorder));
    // The exception is thrown in the first of these frames and must not escape from Step.
    world.Step(3);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(world.engine.routines().count(), 0u);
}

TEST_F(RoutineTest, InvokeCallsAnOperationLaterAndCancelStopsIt) {
    recorder->Invoke("Ping", 0.1f);
    EXPECT_EQ(FramesUntil("Ping", 20), 5);
    recorder->Invoke("Ping", 0.1f);
    recorder->CancelInvoke();
    EXPECT_EQ(FramesUntil("Ping", 20), -1);
    ScopedLogCapture log;
    recorder->Invoke("NoSuchOp", 0.1f);
    // An unknown name is reported by Invoke itself, before a frame has run.
    EXPECT_TRUE(log.Contains("NoSuchOp"));
}

}  // namespace
}  // namespace gw::test
