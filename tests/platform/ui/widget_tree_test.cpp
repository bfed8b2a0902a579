// A widget tree kept from frame to frame is walked out of the scene again only after a
// structure change, and placed again otherwise: whatever changes, it must read exactly as a
// tree walked afresh.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/panel.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/widget_tree.h"
#include "ui_world.h"

namespace gw::test {
namespace {

// Compares by position, so a different order fails as well as different contents. Rectangles and
// scales are compared exactly, since both trees should come from the same arithmetic.
void ExpectSameWidgets(const WidgetTree& kept, const WidgetTree& fresh) {
    // A fatal check: it leaves this function on unequal sizes, before the loop could index past
    // the end of the shorter list.
    ASSERT_EQ(kept.widgets().size(), fresh.widgets().size());
    for (size_t i = 0; i < kept.widgets().size(); ++i) {
        const Widget& k = kept.widgets()[i];
        const Widget& f = fresh.widgets()[i];
        // Adds the widget's path to a failure, which would otherwise not say which widget differs.
        SCOPED_TRACE(f.object->path());
        EXPECT_EQ(k.object, f.object);
        EXPECT_EQ(k.rect, f.rect);
        EXPECT_EQ(k.scale, f.scale);
        EXPECT_EQ(k.parent, f.parent);
        EXPECT_EQ(k.control, f.control);
        EXPECT_EQ(k.raycastTarget, f.raycastTarget);
    }
}

TEST(KeptWidgetTree, ReadsAsAFreshWalkAfterEveryChange) {
    struct Case {
        std::string what;
        std::function<void(UiWorld&)> change;
        // The screen size for the builds after the change; cases that don't set it keep the size
        // of the first build.
        int width = 1280, height = 720;
    };
    // Some changes alter just values, such as a position or a flag, while others alter which
    // widgets exist or whose children they are. Both kinds are needed, because a kept tree handles
    // them in different ways.
    const Case cases[] = {
        {"nothing", [](UiWorld&) {}},
        {"a rectangle moved",
         [](UiWorld& ui) { ui.Get<UIRect>("Canvas/Back/Go").anchoredPosition.x += 30; }},
        {"a panel stops catching",
         [](UiWorld& ui) { ui.Get<Panel>("Canvas/Back").raycastTarget = false; }},
        {"a control disabled",
         [](UiWorld& ui) { ui.Get<Button>("Canvas/Back/Go").SetEnabled(false); }},
        {"a widget hidden", [](UiWorld& ui) { ui.Object("Canvas/Back/Go").SetActive(false); }},
        {"a hidden one shown", [](UiWorld& ui) { ui.Object("Canvas/Hidden").SetActive(true); }},
        {"a control added", [](UiWorld& ui) { ui.Object("Canvas/Side").AddComponent<Button>(); }},
        {"a widget being destroyed",
         [](UiWorld& ui) { ui.world.engine.Destroy(&ui.Object("Canvas/Back")); }},
        {"a widget given another parent",
         [](UiWorld& ui) {
             ui.Object("Canvas/Back/Go")
                 .transform()
                 .SetParent(&ui.Object("Canvas/Side").transform(), false);
         }},
        {"the canvas scaled",
         [](UiWorld& ui) { ui.Get<Canvas>("Canvas").referenceResolution.x = 640; }},
        {"another screen", [](UiWorld&) {}, 2400, 1080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so that changes don't pile up and a failure belongs to one
        // change.
        UiWorld ui;
        // "Hidden" starts inactive so that one case can show a widget the first build met while it
        // was hidden.
        ui.LoadCanvas(R"([{"name": "Back", "components": [)" + At(10, 10, 400, 300) +
                      R"(, {"type": "Panel"}], "children": [
                {"name": "Go", "components": [)" +
                      At(20, 20, 100, 50) + R"(, {"type": "Button"}]}]},
            {"name": "Side", "components": [)" +
                      At(600, 10, 200, 200) + R"(]},
            {"name": "Hidden", "active": false, "components": [)" +
                      At(0, 0, 50, 50) + R"(, {"type": "Button"}]}])");
        ui.Step();
        WidgetTree kept;
        // Gives the kept tree something to go stale. It is built before the change and at the
        // default size, even in the case that ends on another screen.
        kept.Build(ui.world.engine, 1280, 720);
        c.change(ui);
        kept.Build(ui.world.engine, c.width, c.height);
        WidgetTree fresh;
        fresh.Build(ui.world.engine, c.width, c.height);
        // Compared before any further frame runs, so in the destroy case the object is still in
        // memory while it is on its way out.
        ExpectSameWidgets(kept, fresh);
        ui.Step();  // what was destroyed is freed now
        kept.Build(ui.world.engine, c.width, c.height);
        // Another new tree, because building "fresh" a second time would make it a kept tree too
        // and could repeat the same mistake on both sides.
        WidgetTree afterwards;
        afterwards.Build(ui.world.engine, c.width, c.height);
        ExpectSameWidgets(kept, afterwards);
    }
}

}  // namespace
}  // namespace gw::test
