/*
 * Feeds key, stick, mouse and sensor values into a fresh Input and reads them back through named
 * axes or getters. Fed values become readable at the next BeginFrame, so the order is feed,
 * BeginFrame, read. Keys, stick, pointer position and acceleration hold until fed again, while
 * mouse and scroll deltas are summed for one frame and then start from zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/input/input.h"
#include "platform/log/log.h"

namespace gw {
namespace {

// One row of the table: the keys held and stick values fed, then the expected reading of both
// axes. The name is printed on failure to tell the rows apart.
struct AxisCase {
    const char* name;
    std::vector<KeyCode> held;
    float analogHorizontal;
    float analogVertical;
    float horizontal;
    float vertical;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(InputAxes, KeysAndAnalogCombine) {
    using K = KeyCode;
    // Each side of an axis counts once, right or up as +1 and left or down as -1, and the two are
    // added. The key sum or the stick wins by larger magnitude: left arrow with stick 0.7 gives
    // -1, while A and D together give 0 and leave a stick of 0.3 in charge. Keys win a tie. The
    // stick is clamped to -1..1, so 2.5 reads 1, and NaN reads 0.
    const AxisCase cases[] = {
        {"nothing", {}, 0, 0, 0, 0},
        {"right arrow", {K::RightArrow}, 0, 0, 1, 0},
        {"D", {K::D}, 0, 0, 1, 0},
        {"left arrow", {K::LeftArrow}, 0, 0, -1, 0},
        {"A", {K::A}, 0, 0, -1, 0},
        {"both sides cancel", {K::RightArrow, K::LeftArrow}, 0, 0, 0, 0},
        {"D against left arrow", {K::D, K::LeftArrow}, 0, 0, 0, 0},
        {"both keys of one side", {K::D, K::RightArrow}, 0, 0, 1, 0},
        {"up arrow", {K::UpArrow}, 0, 0, 0, 1},
        {"W", {K::W}, 0, 0, 0, 1},
        {"down arrow", {K::DownArrow}, 0, 0, 0, -1},
        {"S", {K::S}, 0, 0, 0, -1},
        {"diagonal", {K::D, K::S}, 0, 0, 1, -1},
        {"analog alone", {}, 0.5f, -0.25f, 0.5f, -0.25f},
        {"keys beat a smaller stick", {K::LeftArrow, K::W}, 0.7f, -0.4f, -1, 1},
        {"stick beats cancelled keys", {K::A, K::D}, 0.3f, 0, 0.3f, 0},
        {"keys win a tie", {K::A}, 1, 0, -1, 0},
        {"analog clamped", {}, 2.5f, -7, 1, -1},
        {"NaN reads 0", {}, kNaN, kNaN, 0, 0},
        {"other keys do nothing", {K::Q, K::E, K::Space}, 0, 0, 0, 0},
    };
    for (const AxisCase& c : cases) {
        // A new Input for each row keeps held keys and stick values from leaking into the next.
        Input input;
        for (KeyCode key : c.held) input.SetKeyState(key, true);
        input.SetAnalogAxis("Horizontal", c.analogHorizontal);
        input.SetAnalogAxis("Vertical", c.analogVertical);
        input.BeginFrame();
        EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), c.horizontal) << c.name;
        EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), c.vertical) << c.name;
    }
}

TEST(InputAxes, StickHoldsAcrossFramesUntilFedAgain) {
    Input input;
    input.SetAnalogAxis("Horizontal", -0.6f);
    input.BeginFrame();
    // The second frame gets no feed, which is what shows that the stick value is kept, unlike a
    // mouse delta.
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -0.6f);
    input.SetAnalogAxis("Horizontal", 0.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -0.6f) << "fixed for the whole frame";
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

TEST(InputAxes, MouseDeltasSumWithinAFrameAndResetEachFrame) {
    Input input;
    input.AddMouseDelta(3, 4);
    input.AddMouseDelta(2, -1);
    input.AddScroll(1);
    input.AddScroll(0.5f);
    input.BeginFrame();
    // Sums of the two feeds: 3 + 2 = 5, 4 - 1 = 3 and 1 + 0.5 = 1.5.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 5);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 3);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 1.5f);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 0);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0);
}

TEST(InputAxes, UnknownNameReadsZeroAndWarnsOncePerName) {
    ScopedLogCapture capture;
    Input input;
    // With this key held "Horizontal" would read 1, so a lookup that ignored case would show up as
    // a nonzero "horizontal".
    input.SetKeyState(KeyCode::RightArrow, true);
    // Three frames ask for the same two names, so a warning for each read or each frame would be
    // counted three times below.
    for (int frame = 0; frame < 3; ++frame) {
        input.BeginFrame();
        EXPECT_EQ(input.GetAxis("Jump"), 0.0f);
        EXPECT_EQ(input.GetAxis("horizontal"), 0.0f) << "names are case-sensitive";
    }
    int jumpWarnings = 0;
    int lowerCaseWarnings = 0;
    for (const LogLine& line : capture.Lines()) {
        if (line.level != LogLevel::Warning) continue;
        // The comparison adds 0 or 1. The quotes in the search text tie the match to the whole
        // name.
        jumpWarnings += line.text.find("\"Jump\"") != std::string::npos;
        lowerCaseWarnings += line.text.find("\"horizontal\"") != std::string::npos;
    }
    EXPECT_EQ(jumpWarnings, 1);
    EXPECT_EQ(lowerCaseWarnings, 1);
}

TEST(InputAxes, AnalogValueOnlyForKeyAxes) {
    ScopedLogCapture capture;
    Input input;
    // Mouse axes are fed by deltas, so an analog value for one is dropped and logged.
    input.SetAnalogAxis("Mouse X", 1.0f);
    input.BeginFrame();
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
    EXPECT_TRUE(capture.Contains("\"Mouse X\" takes no analog value"));
}

TEST(InputAxes, MousePositionAndAccelerationHoldFromTheFrameAfterFeeding) {
    Input input;
    input.SetMousePosition({640, 20});
    input.SetAcceleration({0.1f, -0.2f, -0.97f});
    // Before the first BeginFrame the getters still give zero, although values have been fed.
    EXPECT_EQ(input.mousePosition(), glm::vec2(0, 0));
    input.BeginFrame();
    input.BeginFrame();
    EXPECT_EQ(input.mousePosition(), glm::vec2(640, 20));
    EXPECT_EQ(input.acceleration(), glm::vec3(0.1f, -0.2f, -0.97f));
}

}  // namespace
}  // namespace gw
