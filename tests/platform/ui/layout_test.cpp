#include <cmath>

#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_screen.h"
#include "platform/ui/widget_tree.h"
#include "ui_world.h"

namespace gw::test {
namespace {

void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 max, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(r.min.x, min.x, 1e-3);
    EXPECT_NEAR(r.min.y, min.y, 1e-3);
    EXPECT_NEAR(r.max.x, max.x, 1e-3);
    EXPECT_NEAR(r.max.y, max.y, 1e-3);
}

TEST(CanvasScale, FollowsWidthAndHeightBlendedInLogSpace) {
    struct Case {
        int w, h;
        float match, scale;
    };
    const Case cases[] = {
        {1280, 720, 0.5f, 1.0f},             // the reference
        {1920, 1080, 0.5f, 1.5f},            // same aspect, bigger
        {2560, 720, 0.5f, std::sqrt(2.0f)},  // twice as wide: halfway in log space
        {2560, 720, 0.0f, 2.0f},             // width only
        {2560, 720, 1.0f, 1.0f},             // height only
        {720, 1280, 0.5f, 1.0f},             // portrait: the two cancel out
        {0, 0, 0.5f, std::sqrt(1.0f / 1280.0f * 1.0f / 720.0f)},  // minimised: finite
    };
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFor(c.w, c.h), c.scale, 1e-5) << c.w << "x" << c.h;
    }
    Canvas fixed;
    fixed.uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    fixed.scaleFactor = 2;
    EXPECT_EQ(fixed.ScaleFor(5000, 100), 2.0f);
}

// Expand keeps the whole reference layout on screen: the tighter side sets the scale.
TEST(CanvasScale, ExpandFitsTheReferenceLayoutOnAnyShape) {
    struct Case {
        int w, h;
        float scale;
    };
    for (const Case& c : {Case{1280, 720, 1.0f}, Case{2400, 1080, 1.5f}, Case{1024, 768, 0.8f},
                          Case{720, 1280, 0.5625f}}) {
        Canvas canvas;
        canvas.screenMatchMode = ScreenMatchMode::Expand;
        EXPECT_NEAR(canvas.ScaleFor(c.w, c.h), c.scale, 1e-5) << c.w << "x" << c.h;
    }
}

// A top bar stretched across the screen with an icon pinned to its left, and a box pinned
// to the bottom-right corner, at several window sizes and aspects.
TEST(UIRectLayout, AnchorsStretchAndPivotsPinForAnyWindow) {
    UiWorld ui;
    ui.LoadCanvas(R"([
        {"name": "Bar", "components": [{"type": "UIRect", "fields": {
            "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
            "anchoredPosition": [0, -10], "sizeDelta": [-40, 80]}}],
         "children": [
            {"name": "Holder", "children": [
                {"name": "Icon", "components": [{"type": "UIRect", "fields": {
                    "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                    "anchoredPosition": [20, 0], "sizeDelta": [60, 60]}}]}]}]},
        {"name": "Corner", "components": [{"type": "UIRect", "fields": {
            "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
            "anchoredPosition": [-20, 20], "sizeDelta": [200, 100]}}]}])");
    struct Size {
        int w, h;
        float s;
    };
    for (Size size : {Size{1280, 720, 1.0f}, Size{1920, 1080, 1.5f},
                      Size{2560, 720, std::sqrt(2.0f)}, Size{720, 1280, 1.0f}}) {
        const float W = static_cast<float>(size.w), H = static_cast<float>(size.h), s = size.s;
        const std::string at = std::to_string(size.w) + "x" + std::to_string(size.h);
        ExpectRect(ui.Get<UIRect>("Canvas/Bar").ScreenRect(size.w, size.h), {20 * s, H - 90 * s},
                   {W - 20 * s, H - 10 * s}, "bar " + at);
        // "Holder" has no UIRect: it covers the bar, and the icon is placed in the bar.
        ExpectRect(ui.Get<UIRect>("Canvas/Bar/Holder/Icon").ScreenRect(size.w, size.h),
                   {40 * s, H - 80 * s}, {100 * s, H - 20 * s}, "icon " + at);
        ExpectRect(ui.Get<UIRect>("Canvas/Corner").ScreenRect(size.w, size.h),
                   {W - 220 * s, 20 * s}, {W - 20 * s, 120 * s}, "corner " + at);

        // The hit-testing tree lays out the same rectangles.
        WidgetTree tree;
        tree.Build(ui.world.engine, size.w, size.h);
        for (const Widget& w : tree.widgets()) {
            if (const auto* r = w.object->GetComponent<UIRect>()) {
                EXPECT_EQ(w.rect, r->ScreenRect(size.w, size.h)) << w.object->path() << " " << at;
            }
        }
    }
}

TEST(UIRectLayout, ANegativeSizeIsEmptyAndNoCanvasMeansScreenPixels) {
    UiWorld ui;
    ASSERT_TRUE(ui.world.Load(R"({"objects": [{"name": "Loose", "components": [
        {"type": "UIRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
         "sizeDelta": [-2000, -10]}}]}]})"));
    const Rect r = ui.Get<UIRect>("Loose").ScreenRect(1000, 500);
    EXPECT_EQ(r.width(), 0.0f);  // 1000 - 2000 would be negative
    EXPECT_EQ(r.height(), 490.0f);
    EXPECT_EQ(r.center(), glm::vec2(500, 250));
}

}  // namespace
}  // namespace gw::test
