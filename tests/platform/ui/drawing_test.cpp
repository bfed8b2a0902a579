/*
 * Checks the drawing of the UI at three depths: how a sprite's JSON becomes a look, which vertices
 * UiFrame builds from the widgets without a GL context, and which pixels DrawUi leaves in a
 * framebuffer. Gallery sets up one crowded screen for the latter two, with the shipped sprites
 * copied into the test's assets and some controls held or open. Drawn boils draw data down to an
 * extent and a colour, so that two builds can be compared. The pixel test is skipped where no GL
 * context can be made.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <stb_image_write.h>

#include "platform/core/prefab.h"
#include "platform/log/log.h"
#include "platform/render/gl_context.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/sprite_look.h"
#include "platform/ui/ui_frame.h"
#include "platform/ui/ui_renderer.h"
#include "ui_world.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

// Points into the source tree, so the tests see the sprites that are shipped and not copies made
// for testing.
const fs::path kShippedSprites = fs::path(GW_SOURCE_DIR) / "assets" / "sprites";

TEST(SpriteLookTest, EveryShippedSpriteReadsCleanlyAndEveryShapeIsShipped) {
    std::vector<SpriteShape> shipped;
    for (const auto& entry : fs::directory_iterator(kShippedSprites)) {
        Sprite sprite{entry.path().stem().string(),
                      nlohmann::json::parse(std::ifstream(entry.path()))};
        std::string problem;
        // The problem text stays empty for a sprite that reads well; a look comes back either way.
        shipped.push_back(ReadSpriteLook(sprite, &problem).shape);
        EXPECT_EQ(problem, "") << entry.path();
    }
    // The check in the other direction: a shape added to kSpriteShapeNames needs a shipped sprite
    // that uses it, or this fails with the shape's name.
    for (const auto& [name, shape] : kSpriteShapeNames) {
        EXPECT_NE(std::find(shipped.begin(), shipped.end(), shape), shipped.end()) << name;
    }
}

TEST(SpriteLookTest, AFaultyEntryFallsBackAndSaysWhy) {
    struct Case {
        const char* json;
        const char* problem;
    };
    // One case for each kind of fault: an unknown name, a value of the wrong type, a number out of
    // range, and a sprite that is not an object.
    const Case cases[] = {
        {R"({"shape": "hexagon"})", "\"shape\": unknown shape \"hexagon\""},
        {R"({"shape": "star", "color": "blue"})", "\"color\""},
        {R"({"aspect": 0})", "\"aspect\": must be above 0"},
        {R"(["star"])", "a sprite is one object"},
    };
    for (const Case& c : cases) {
        std::string problem;
        const SpriteLook look =
            ReadSpriteLook(Sprite{"x", nlohmann::json::parse(c.json)}, &problem);
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.json << " gave " << problem;
        // Holds for all four cases, so an aspect of 0 is replaced by 1 and does not reach the
        // drawing.
        EXPECT_EQ(look.aspect, 1.0f);
    }
    // Called without a place for the problem, which is optional.
    const SpriteLook star = ReadSpriteLook(Sprite{
        "x", nlohmann::json::parse(R"({"shape": "star", "color": [1, 0, 0], "radius": 3})")});
    EXPECT_EQ(star.shape, SpriteShape::Star);
    // Three numbers are enough for a colour; the alpha is then 1.
    EXPECT_EQ(star.color, (Color{1, 0, 0, 1}));
    // The radius of 3 is brought down to 1.
    EXPECT_EQ(star.radius, 1.0f);
}

TEST(SpriteLookTest, AnImageSaysOnceWhatIsWrongWithItsSprite) {
    UiWorld ui;
    // Written before the canvas is loaded, since the sprite is looked up by name from the assets.
    ui.world.assets.Write("sprites/blob.json", R"({"shape": "blob"})");
    // The message is due during the load, before anything is drawn, so the capture has to start
    // first.
    ScopedLogCapture log;
    ui.LoadCanvas(
        R"([{"name": "Pic", "components": [{"type": "Image", "fields": {"sprite": "sprite:blob"}}]}])");
    EXPECT_TRUE(log.Contains("Canvas/Pic: sprite blob: \"shape\": unknown shape \"blob\""));
    UiFrame frame;
    EXPECT_GT(frame.Build(ui.world.engine, 1280, 720)->TotalVtxCount, 0);  // drawn as the default
}

// Every kind of widget on one screen, with the shipped sprites.
class Gallery {
  public:
    // Copies the sprites into the world's assets first, as the canvas refers to them by name. Each
    // At call supplies the component that places a widget, which is why the text after it goes on
    // with a comma. Positions count from the bottom left, and a child's from its parent: the title
    // at (30, 270) in the menu at (40, 300) sits at (70, 570) on the screen. The pixel test relies
    // on some of these numbers, so move a widget in both places.
    Gallery() {
        for (const auto& entry : fs::directory_iterator(kShippedSprites)) {
            std::ifstream in(entry.path());
            ui.world.assets.Write("sprites/" + entry.path().filename().string(),
                                  std::string(std::istreambuf_iterator<char>(in), {}));
        }
        ui.LoadCanvas(
            R"([
          {"name": "Clock", "components": [{"type": "UIRect", "fields": {"anchorMin": [0.5, 1],
             "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -20],
             "sizeDelta": [400, 70]}}, {"type": "Text", "fields": {"text": "01:30", "fontSize": 60}}]},
          {"name": "Menu", "components": [)" +
            At(40, 300, 560, 340) + R"(, {"type": "Panel"}],
           "children": [
             {"name": "Title", "components": [)" +
            At(30, 270, 500, 50) + R"(,
                {"type": "Text", "fields": {"text": "Settings", "fontSize": 40, "alignment": "MiddleLeft"}}]},
             {"name": "Sound", "components": [)" +
            At(30, 200, 300, 56) + R"(,
                {"type": "Toggle", "fields": {"isOn": true}}], "children": [
                {"name": "Label", "components": [)" +
            At(70, 0, 230, 56) + R"(,
                   {"type": "Text", "fields": {"text": "Ambient sound", "alignment": "MiddleLeft"}}]}]},
             {"name": "Volume", "components": [)" +
            At(30, 140, 500, 40) + R"(,
                {"type": "Slider", "fields": {"value": 0.65}}]},
             {"name": "Quality", "components": [)" +
            At(30, 40, 300, 60) + R"(,
                {"type": "Dropdown", "fields": {"options": ["Low", "Medium", "High"], "value": 1}}]}]},
          {"name": "Play", "components": [)" +
            At(660, 540, 260, 96) + R"(, {"type": "Button"}],
           "children": [{"name": "Label", "components": [{"type": "UIRect", "fields": {
              "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
              {"type": "Text", "fields": {"text": "Play", "fontSize": 44}}]}]},
          {"name": "Locked", "components": [)" +
            At(960, 540, 260, 96) + R"(,
             {"type": "Button", "fields": {"interactable": false}}], "children": [
             {"name": "Icon", "components": [)" +
            At(10, 8, 80, 80) + R"(,
                {"type": "Image", "fields": {"sprite": "sprite:lock"}}]}]},
          {"name": "Star1", "components": [)" +
            At(660, 420, 90, 90) + R"(, {"type": "Image", "fields": {"sprite": "sprite:star"}}]},
          {"name": "Star2", "components": [)" +
            At(760, 420, 90, 90) + R"(, {"type": "Image", "fields": {"sprite": "sprite:star"}}]},
          {"name": "Star3", "components": [)" +
            At(860, 420, 90, 90) +
            R"(, {"type": "Image", "fields": {"sprite": "sprite:star_empty"}}]},
          {"name": "Icons", "children": [
             {"name": "Camera", "components": [)" +
            At(980, 430, 70, 70) + R"(, {"type": "Image", "fields": {"sprite": "sprite:camera"}}]},
             {"name": "Horn", "components": [)" +
            At(1070, 430, 70, 70) + R"(, {"type": "Image", "fields": {"sprite": "sprite:horn"}}]},
             {"name": "Pause", "components": [)" +
            At(1160, 430, 70, 70) + R"(, {"type": "Image", "fields": {"sprite": "sprite:pause"}}]},
             {"name": "Circle", "components": [)" +
            At(980, 340, 70, 70) +
            R"(, {"type": "Image", "fields": {"sprite": "sprite:circle", "color": [0.2, 0.8, 0.4]}}]},
             {"name": "Left", "components": [)" +
            At(1070, 340, 70, 70) +
            R"(, {"type": "Image", "fields": {"sprite": "sprite:arrow_left"}}]},
             {"name": "Up", "components": [)" +
            At(1160, 340, 70, 70) +
            R"(, {"type": "Image", "fields": {"sprite": "sprite:arrow_up"}}]}]},
          {"name": "FuelBack", "components": [)" +
            At(660, 350, 280, 28) + R"(, {"type": "Image", "fields": {"color": [0, 0, 0, 0.4]}}]},
          {"name": "Fuel", "components": [)" +
            At(660, 350, 280, 28) +
            R"(, {"type": "Image", "fields": {"color": "#F2994A", "fillAmount": 0.6}}]},
          {"name": "Stick", "components": [)" +
            At(700, 40, 240, 240) +
            R"(, {"type": "Joystick", "fields": {"joystickName": "dozer"}}]},
          {"name": "Wheel", "components": [)" +
            At(400, 30, 240, 240) + R"(, {"type": "SteeringWheel"},
             {"type": "Image", "fields": {"sprite": "sprite:wheel", "preserveAspect": true}}]},
          {"name": "Brake", "components": [)" +
            At(1000, 40, 100, 170) + R"(,
             {"type": "HoldButton"}, {"type": "Image", "fields": {"sprite": "sprite:pedal", "preserveAspect": true}}]},
          {"name": "Gas", "components": [)" +
            At(1130, 40, 100, 210) + R"(,
             {"type": "HoldButton"}, {"type": "Image", "fields": {"sprite": "sprite:pedal", "preserveAspect": true}}]}])");
        // Turn the wheel a quarter to the right, hold the stick up-right, open the list.
        ui.Down({620, 150}, 0);
        // The wheel's centre is (520, 150). The pointer went down 100 to its right and now goes
        // 100 below it, from three o'clock to six, which is a quarter turn clockwise.
        ui.Move({520, 50}, 0);
        // A second pointer, so that wheel and stick are held at once. It lands on the stick's
        // centre and moves 60 right and 60 up. Neither pointer is lifted, so both controls are
        // drawn as held.
        ui.Down({820, 160}, 1);
        ui.Move({880, 220}, 1);
        ui.Get<Dropdown>("Canvas/Menu/Quality").Show();
    }
    UiWorld ui;
};

// The vertex count stands for how much is drawn: it needs no GL context and falls to 0 when
// nothing is visible.
int Vertices(UiFrame& frame, Engine& engine) {
    return frame.Build(engine, 1280, 720)->TotalVtxCount;
}

TEST(UiFrameTest, BuildsDrawDataHeadlessForActiveWidgetsOnly) {
    Gallery gallery;
    Engine& engine = gallery.ui.world.engine;
    UiFrame frame;
    const int all = Vertices(frame, engine);
    // A loose floor that a screen with most of its widgets missing would not reach; the exact
    // count may change with the drawing code.
    EXPECT_GT(all, 1000);
    gallery.ui.Object("Canvas/Icons").SetActive(false);
    // Built with the same UiFrame as before, so what it drew last time must not linger.
    const int fewer = Vertices(frame, engine);
    EXPECT_LT(fewer, all);
    gallery.ui.Object("Canvas").SetActive(false);
    // Switching off the canvas hides its children too, without touching their own flags.
    EXPECT_EQ(Vertices(frame, engine), 0);
}

TEST(UiFrameTest, LongAndOddLabelsWrapWithoutHanging) {
    UiWorld ui;
    // The box is 5 wide and the font size 40, so not even one letter fits. Wrapping has to place
    // at least one letter per line all the same, or it would never get to the end. The text adds
    // an empty line, a run of spaces and letters of more than one byte.
    ui.LoadCanvas(R"([{"name": "T", "components": [)" + At(0, 0, 5, 100) + R"(,
        {"type": "Text", "fields": {"text": "Çok uzun bir satır\n\nşimdi   WWWWWW…", "fontSize": 40}}]}])");
    UiFrame frame;
    EXPECT_GT(Vertices(frame, ui.world.engine), 0);
}

// The extent and the first colour of everything drawn.
struct Drawn {
    // Starts inside out, so the first vertex sets both corners. If nothing is drawn it stays that
    // way, with min above max.
    ImVec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    // Zero means that no colour has been found yet, so a vertex whose packed colour is 0 is passed
    // over.
    ImU32 colour = 0;
};
// Copies plain numbers out of the draw data, so a result can be kept and compared after the same
// UiFrame has built again.
Drawn DrawnIn(ImDrawData* data) {
    Drawn drawn;
    for (int list = 0; list < data->CmdListsCount; ++list) {
        for (const ImDrawVert& v : data->CmdLists[list]->VtxBuffer) {
            if (drawn.colour == 0) drawn.colour = v.col;
            drawn.min = {std::min(drawn.min.x, v.pos.x), std::min(drawn.min.y, v.pos.y)};
            drawn.max = {std::max(drawn.max.x, v.pos.x), std::max(drawn.max.y, v.pos.y)};
        }
    }
    return drawn;
}

// A held button (a pedal under a thumb or its key) is drawn sunk in: smaller and darker,
// and back as it was once let go.
TEST(UiFrameTest, AHeldButtonIsDrawnSmallerAndDarker) {
    for (const char* control : {"HoldButton", "Button"}) {
        SCOPED_TRACE(control);
        UiWorld ui;
        // The control's name is spliced in, so both kinds get the same white image in the same 200
        // by 100 box.
        ui.LoadCanvas(R"([{"name": "Pedal", "components": [)" + At(100, 100, 200, 100) +
                      R"(, {"type": "Image", "fields": {"color": "#FFFFFF"}}, {"type": ")" +
                      control + R"("}]}])");
        UiFrame frame;
        const Drawn up = DrawnIn(frame.Build(ui.world.engine, 1280, 720));
        // The middle of the box, so the pointer is still on the button when it shrinks.
        ui.Down({200, 150});
        const Drawn held = DrawnIn(frame.Build(ui.world.engine, 1280, 720));
        // The limits fit a shrink of more than 4% towards the middle: 4 of the 100 from the middle
        // to a side, and 2 of the 50 from the middle to the top or bottom.
        EXPECT_GT(held.min.x, up.min.x + 4);
        EXPECT_LT(held.max.x, up.max.x - 4);
        EXPECT_GT(held.min.y, up.min.y + 2);
        // Picks the red byte out of the packed colour. The image is white, so it starts at 255 and
        // has to fall below two thirds of that.
        EXPECT_LT((held.colour >> IM_COL32_R_SHIFT) & 0xFF, 170u) << "darker";
        ui.Up({200, 150});
        const Drawn again = DrawnIn(frame.Build(ui.world.engine, 1280, 720));
        // Exact equality is meant: the held look must not leave a trace in later frames.
        EXPECT_EQ(again.min.x, up.min.x);
        EXPECT_EQ(again.colour, up.colour);
    }
}

// Takes four bytes per pixel and rows without padding. For (705, 465) at a width of 1280 the
// offset is (465 * 1280 + 705) * 4 = 2383620. The point is not checked, so callers must keep it
// inside the image.
glm::u8vec4 PixelAt(const std::vector<unsigned char>& rgba, int width, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * width + x) * 4;  // GL rows run bottom-up
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

TEST(UiRendererTest, DrawsTheWidgetsOverTheScene) {
    std::string error;
    GlContextOptions options;
    options.hidden = true;
    options.offscreen = true;
    options.vsync = false;
    auto gl = GlContext::Create(options, error);
    // A machine without a usable display or driver skips the test instead of failing it.
    if (!gl) GTEST_SKIP() << "no GL context: " << error;
    const glm::ivec2 size = gl->drawableSize();
    // The points probed below are fixed for this size, so there is no use in going on with
    // another.
    ASSERT_EQ(size, glm::ivec2(1280, 720));

    Gallery gallery;
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.25f, 0.35f, 0.45f, 1.0f);
    // Has to come before DrawUi, which draws on top of what is there; the cleared colour plays the
    // part of the scene.
    glClear(GL_COLOR_BUFFER_BIT);
    DrawUi(gallery.ui.world.engine, size.x, size.y);
    std::vector<unsigned char> rgba(static_cast<size_t>(size.x) * size.y * 4);
    // Makes GL write the rows without padding, as the size of the buffer and PixelAt expect.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Comes after the pixels are read and while the context still exists, as gl lives to the end
    // of the test. The error check that follows therefore covers drawing, reading and clean-up
    // together.
    ShutdownUiDrawing();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // Saved top-down for a person to look at.
    std::vector<unsigned char> flipped(rgba.size());
    const size_t row = static_cast<size_t>(size.x) * 4;
    for (int y = 0; y < size.y; ++y) {
        // GL's row 0 is the bottom one, and PNG starts at the top, so row 0 goes to row 719. The
        // unflipped buffer is the one probed below.
        std::copy_n(rgba.begin() + static_cast<long>(row * y), row,
                    flipped.begin() + static_cast<long>(row * (size.y - 1 - y)));
    }
    const std::string png = std::string(GW_BINARY_DIR) + "/ui_gallery.png";
    EXPECT_TRUE(
        stbi_write_png(png.c_str(), size.x, size.y, 4, flipped.data(), static_cast<int>(row)));

    // The clear colour in bytes: 0.25 * 255 = 63.75, 0.35 * 255 = 89.25 and 0.45 * 255 = 114.75,
    // each rounded.
    const glm::u8vec4 background{64, 89, 115, 255};
    // Allows a difference of up to 3 per channel for rounding, and leaves alpha out.
    auto near = [](glm::u8vec4 a, glm::u8vec4 b) {
        return std::abs(a.r - b.r) < 4 && std::abs(a.g - b.g) < 4 && std::abs(a.b - b.b) < 4;
    };
    EXPECT_TRUE(near(PixelAt(rgba, size.x, 1100, 300), background));  // nothing there
    const glm::u8vec4 play = PixelAt(rgba, size.x, 680, 560);         // the button's fill
    EXPECT_GT(play.b, 200);
    EXPECT_LT(play.r, 80);
    // Inside the menu but left of its children, which start at x = 70, so the panel's own fill is
    // what shows.
    EXPECT_FALSE(near(PixelAt(rgba, size.x, 50, 620), background));  // the panel
    // The middle of Star1, which is 90 wide and starts at (660, 420).
    const glm::u8vec4 star = PixelAt(rgba, size.x, 705, 465);        // a gold star
    EXPECT_GT(star.r, 230);
    EXPECT_LT(star.b, 120);
}

}  // namespace
}  // namespace gw::test
