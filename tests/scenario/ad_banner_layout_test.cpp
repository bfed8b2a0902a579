// The banner strip at the top centre leaves every control of the level (those of the end and
// pause panels too), and the panels the player reads while driving, uncovered on every
// common screen shape.

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/steering_wheel.h"
#include "platform/ui/ui_rect.h"
#include "platform/window/ad_views.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Every control of the level's canvas, shown or not, and the hits and clock panels; not the
// view's drag area.
std::vector<const UIRect*> LevelControls(ShippedWorld& world) {
    std::vector<const UIRect*> rects;
    for (const char* panel : {"Canvas/Hits", "Canvas/Clock"}) {
        rects.push_back(world.Object(panel).GetComponent<UIRect>());
    }
    for (const UIRect* rect : world.Object("Canvas").GetComponentsInChildren<UIRect>(true)) {
        const GameObject& object = rect->gameObject();
        // The drag area is the 3D view itself, under every control; the banner may lie on it.
        if (object.path() == "Canvas/DragArea") continue;
        if (object.GetComponent<Button>() || object.GetComponent<HoldButton>() ||
            object.GetComponent<SteeringWheel>()) {
            rects.push_back(rect);
        }
    }
    return rects;
}

TEST(AdBannerLayout, TheTopCentreBannerCoversNoControlOfTheLevel) {
    ShippedWorld world;
    world.LoadLevel(0);
    const std::vector<const UIRect*> rects = LevelControls(world);
    ASSERT_GE(rects.size(), 20u);
    const glm::ivec2 screens[] = {{1280, 720}, {1920, 1080}, {2340, 1080}, {2560, 1080},
                                  {1280, 800}, {1024, 768},  {1280, 1024}, {800, 600}};
    for (const glm::ivec2 screen : screens) {
        const Rect banner = BannerRect(screen, BannerPosition::TopCenter);
        for (const UIRect* rect : rects) {
            ASSERT_NE(rect, nullptr);
            EXPECT_FALSE(Overlap(banner, rect->ScreenRect(screen.x, screen.y)))
                << rect->gameObject().path() << " at " << screen.x << "x" << screen.y;
        }
    }
}

}  // namespace
}  // namespace gw::test
