/*
 * Runs finger events through an Input and checks the touch list that each BeginFrame produces.
 * Most one-finger behaviour sits in a table of scenarios, where a step feeds events, starts a
 * frame and compares phase, position and movement since the previous frame. Separate tests cover
 * several fingers, a finger id reused between frames and indices outside the list. A lifted finger
 * stays listed for one frame as Ended and is then dropped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "platform/input/input.h"

namespace gw {
namespace {

// Lets a failed comparison print phase names instead of numbers. A value outside the listed phases
// falls through to "?".
const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

// One frame of a one-finger scenario: what is fed before it, then what it shows.
struct Step {
    std::function<void(Input&)> feed;
    std::optional<TouchPhase> phase;  // nullopt: no touch at all
    // Position and delta are compared only when a phase is given; a step without a touch leaves
    // them at zero, unread.
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
};

// The steps of one scenario share an Input, so each builds on the fingers and positions left by
// those before it.
struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

// The id differs from list index 0, where the touch is read, so mixing up id and index would fail
// the tests.
constexpr int kFinger = 7;
// The helpers capture the point by value because the returned callable runs long after the
// helper's argument is gone.
auto Down(glm::vec2 p) {
    return [p](Input& in) { in.TouchDown(kFinger, p); };
}
auto Move(glm::vec2 p) {
    return [p](Input& in) { in.TouchMove(kFinger, p); };
}
auto Up(glm::vec2 p) {
    return [p](Input& in) { in.TouchUp(kFinger, p); };
}
// A quiet frame still needs something to call, since the loop calls feed in every step and an
// empty std::function would throw.
void Nothing(Input&) {}

TEST(InputTouch, PhaseSequences) {
    using P = TouchPhase;
    // Delta is the position at this frame minus the one at the previous frame: a drag from (10,20)
    // to (15,18) gives (5,-2), and holding still afterwards gives (0,0).
    const Scenario scenarios[] = {
        {"touch, hold, drag, hold, lift",
         {{Down({10, 20}), P::Began, {10, 20}, {0, 0}},
          {Nothing, P::Stationary, {10, 20}, {0, 0}},
          {Move({15, 18}), P::Moved, {15, 18}, {5, -2}},
          {Nothing, P::Stationary, {15, 18}, {0, 0}},
          {Up({15, 18}), P::Ended, {15, 18}, {0, 0}},
          {Nothing, std::nullopt}}},
        {"tap between two frames",
         {{[](Input& in) {
               // Both events arrive before one BeginFrame, yet Began and Ended are shown in
               // successive frames, so code that waits for either phase sees the tap.
               in.TouchDown(kFinger, {3, 4});
               in.TouchUp(kFinger, {3, 4});
           },
           P::Began,
           {3, 4},
           {0, 0}},
          {Nothing, P::Ended, {3, 4}, {0, 0}},
          {Nothing, std::nullopt}}},
        {"moved before the first frame begins where it is",
         {{[](Input& in) {
               // There is no earlier frame to measure from, so the move shifts the starting
               // position to (8,8) and the delta stays zero.
               in.TouchDown(kFinger, {0, 0});
               in.TouchMove(kFinger, {8, 8});
           },
           P::Began,
           {8, 8},
           {0, 0}},
          {Nothing, P::Stationary, {8, 8}, {0, 0}}}},
        {"moved away and back is stationary",
         {{Down({5, 5}), P::Began, {5, 5}, {0, 0}},
          {[](Input& in) {
               // Only the positions at frame borders count: (5,5) - (5,5) is zero, so the detour
               // by (9,9) makes no Moved phase.
               in.TouchMove(kFinger, {9, 9});
               in.TouchMove(kFinger, {5, 5});
           },
           P::Stationary,
           {5, 5},
           {0, 0}}}},
        {"lift elsewhere ends with the last move",
         {{Down({1, 1}), P::Began, {1, 1}, {0, 0}},
          {Up({4, 1}), P::Ended, {4, 1}, {3, 0}},
          {Nothing, std::nullopt}}},
        {"second down of a held finger is a move",
         {{Down({1, 1}), P::Began, {1, 1}, {0, 0}}, {Down({2, 1}), P::Moved, {2, 1}, {1, 0}}}},
        {"move and lift of an unknown finger are ignored",
         {{[](Input& in) {
               // This finger was never put down, so neither event may create a touch.
               in.TouchMove(kFinger, {1, 1});
               in.TouchUp(kFinger, {1, 1});
           },
           std::nullopt}}},
    };
    for (const Scenario& scenario : scenarios) {
        Input input;
        for (std::size_t frame = 0; frame < scenario.steps.size(); ++frame) {
            const Step& step = scenario.steps[frame];
            step.feed(input);
            input.BeginFrame();
            SCOPED_TRACE(std::string(scenario.name) + ", frame " + std::to_string(frame));
            if (!step.phase) {
                EXPECT_EQ(input.touchCount(), 0);
                // With no touch expected there is nothing more to compare, and the phase read
                // below would be an empty optional.
                continue;
            }
            ASSERT_EQ(input.touchCount(), 1);
            const Touch& touch = input.GetTouch(0);
            EXPECT_EQ(touch.fingerId, kFinger);
            EXPECT_STREQ(PhaseName(touch.phase), PhaseName(*step.phase));
            EXPECT_EQ(touch.position, step.position);
            EXPECT_EQ(touch.deltaPosition, step.delta);
        }
    }
}

TEST(InputTouch, FingersKeepTouchOrderAndTheirOwnPhases) {
    Input input;
    input.TouchDown(2, {100, 100});
    input.BeginFrame();
    input.TouchDown(1, {200, 50});
    input.TouchMove(2, {110, 100});
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    // The list follows the order in which fingers went down and not their ids, so finger 2 comes
    // before finger 1.
    EXPECT_EQ(input.GetTouch(0).fingerId, 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);

    input.TouchUp(2, {110, 100});
    // The first of these frames shows finger 2 as Ended and the second drops it. Finger 1 then
    // moves from index 1 to index 0, so a finger must be followed by its id and not by its index.
    input.BeginFrame();
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].fingerId, 1);
}

TEST(InputTouch, LiftAndTouchAgainBetweenFramesShowsBoth) {
    Input input;
    input.TouchDown(0, {10, 10});
    input.BeginFrame();
    input.TouchUp(0, {10, 10});
    // The same id goes down again before a frame has shown the lift. The old touch and the new one
    // are listed separately, the ended one first, so for one frame two entries share id 0.
    input.TouchDown(0, {50, 60});
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(10, 10));
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(1).position, glm::vec2(50, 60));
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(50, 60));
}

TEST(InputTouch, OutOfRangeIndexGivesACanceledTouch) {
    Input input;
    input.TouchDown(4, {30, 40});
    input.BeginFrame();
    // With one touch only index 0 is valid. The list tries the first index past the end, larger
    // ones, and negatives down to the smallest int.
    for (int index : {-1, 1, 2, 1000, std::numeric_limits<int>::min()}) {
        const Touch& touch = input.GetTouch(index);
        EXPECT_EQ(touch.phase, TouchPhase::Canceled) << index;
        EXPECT_EQ(touch.fingerId, -1) << index;
        EXPECT_EQ(touch.position, glm::vec2(0, 0)) << index;
        EXPECT_EQ(touch.deltaPosition, glm::vec2(0, 0)) << index;
    }
    // The temporary Input lives until the comparison is finished, so the reference from GetTouch
    // is still good when its phase is read.
    EXPECT_EQ(Input{}.GetTouch(0).phase, TouchPhase::Canceled) << "before any frame";
}

}  // namespace
}  // namespace gw
