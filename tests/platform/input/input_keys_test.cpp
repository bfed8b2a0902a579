/*
 * Feeds key presses and releases into an Input and checks the held, down and up readings frame by
 * frame. SetKeyState records events between frames, and BeginFrame turns them into readings that
 * stay fixed until the next call. Down and up each mark an edge and last one frame, while held is
 * the state at the frame's start. The edges are tracked apart from that state, so a quick tap
 * still shows.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace gw {
namespace {

// The three flags are not exclusive: a tap between frames gives down and up without held, and a
// release followed by a new press gives all three.
struct KeyReading {
    bool held, down, up;
};

KeyReading Read(const Input& input, KeyCode key) {
    return {input.GetKey(key), input.GetKeyDown(key), input.GetKeyUp(key)};
}

// Each flag has its own check, so one failure does not hide the others; "when" tells apart the
// many calls within a test.
void ExpectReading(const Input& input, KeyCode key, KeyReading expected, const char* when) {
    const KeyReading got = Read(input, key);
    EXPECT_EQ(got.held, expected.held) << when << ": held";
    EXPECT_EQ(got.down, expected.down) << when << ": down";
    EXPECT_EQ(got.up, expected.up) << when << ": up";
}

TEST(InputKeys, HeldAcrossFramesWithOneDownAndOneUp) {
    Input input;
    input.SetKeyState(KeyCode::Space, true);
    input.BeginFrame();
    ExpectReading(input, KeyCode::Space, {true, true, false}, "pressed");
    input.BeginFrame();
    ExpectReading(input, KeyCode::Space, {true, false, false}, "held, frame 2");
    input.SetKeyState(KeyCode::Space, true);  // key repeat from the window
    input.BeginFrame();
    // A press of a key that is already held makes no new edge, so repeats must not look like fresh
    // presses.
    ExpectReading(input, KeyCode::Space, {true, false, false}, "held, repeated");
    input.SetKeyState(KeyCode::Space, false);
    input.BeginFrame();
    ExpectReading(input, KeyCode::Space, {false, false, true}, "released");
    input.BeginFrame();
    ExpectReading(input, KeyCode::Space, {false, false, false}, "after release");
    input.SetKeyState(KeyCode::Space, false);  // a second key-up, e.g. from a script
    input.BeginFrame();
    ExpectReading(input, KeyCode::Space, {false, false, false}, "released again");
}

TEST(InputKeys, PressAndReleaseBetweenFramesIsNotLost) {
    Input input;
    input.SetKeyState(KeyCode::R, true);
    // The key ends as it began, up, so comparing only the states at two frame starts would miss
    // the tap.
    input.SetKeyState(KeyCode::R, false);
    input.BeginFrame();
    ExpectReading(input, KeyCode::R, {false, true, true}, "tap frame");
    // anyKey counts a tap as well, even though the key is no longer held.
    EXPECT_TRUE(input.anyKey());
    input.BeginFrame();
    ExpectReading(input, KeyCode::R, {false, false, false}, "next frame");
    EXPECT_FALSE(input.anyKey());
}

TEST(InputKeys, ReleaseAndPressAgainBetweenFramesStaysHeld) {
    Input input;
    input.SetKeyState(KeyCode::H, true);
    input.BeginFrame();
    input.SetKeyState(KeyCode::H, false);
    input.SetKeyState(KeyCode::H, true);
    input.BeginFrame();
    // Held is true at both frame starts; the down and up flags alone tell that the key was let go
    // in between.
    ExpectReading(input, KeyCode::H, {true, true, true}, "re-pressed");
}

TEST(InputKeys, FeedingIsInvisibleUntilTheNextFrame) {
    Input input;
    input.BeginFrame();
    input.SetKeyState(KeyCode::C, true);
    // Even the edge flags wait for BeginFrame, so code that runs early and late in a frame sees
    // the same keys.
    ExpectReading(input, KeyCode::C, {false, false, false}, "same frame as the feed");
    EXPECT_FALSE(input.anyKey());
    input.BeginFrame();
    ExpectReading(input, KeyCode::C, {true, true, false}, "next frame");
}

TEST(InputKeys, KeysAreIndependent) {
    Input input;
    input.SetKeyState(KeyCode::A, true);
    input.BeginFrame();
    input.SetKeyState(KeyCode::B, true);
    input.BeginFrame();
    // A was pressed one frame before B, so its down flag is already gone while B's is set.
    ExpectReading(input, KeyCode::A, {true, false, false}, "A");
    ExpectReading(input, KeyCode::B, {true, true, false}, "B");
}

TEST(InputKeys, NoneAndInvalidKeysAreNeverPressed) {
    Input input;
    // kKeyCodeCount is the first value past the real keys, so this one lies beyond the table.
    // Feeding and reading must both accept it without effect.
    const KeyCode invalid = static_cast<KeyCode>(kKeyCodeCount + 3);
    input.SetKeyState(KeyCode::None, true);
    input.SetKeyState(invalid, true);
    input.BeginFrame();
    ExpectReading(input, KeyCode::None, {false, false, false}, "None");
    ExpectReading(input, invalid, {false, false, false}, "invalid");
    EXPECT_FALSE(input.anyKey());
}

TEST(InputKeys, AnyKeyWhileHeld) {
    Input input;
    input.SetKeyState(KeyCode::F5, true);
    input.BeginFrame();
    // The second frame clears the down flag, so anyKey has to rest on the held state here.
    input.BeginFrame();
    EXPECT_TRUE(input.anyKey());
    input.SetKeyState(KeyCode::F5, false);
    input.BeginFrame();
    EXPECT_FALSE(input.anyKey());
}

}  // namespace
}  // namespace gw
