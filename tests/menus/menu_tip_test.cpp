// The main menu's "New here?" tip: shown on every visit until GOT IT, then remembered in the
// store until the store is wiped.

#include <gtest/gtest.h>

#include "menu_world.h"
#include "platform/ui/button.h"

namespace gw::test {
namespace {

constexpr const char* kMenu = R"([
    {"name": "Tip", "components": [{"type": "MenuTip"}], "children": [
        {"name": "Ok", "components": [{"type": "Button", "fields": {"onClick": [
            {"target": "Tip", "component": "MenuTip", "op": "Dismiss"}]}}]}]}])";

TEST(MenuTipTest, GotItKeepsTheTipAwayOnEveryLaterVisitUntilTheStoreIsWiped) {
    MenuWorld menu;
    ASSERT_TRUE(menu.LoadScene("giris", kMenu));
    EXPECT_TRUE(menu.Active("Tip"));
    ASSERT_TRUE(menu.LoadScene("giris", kMenu));
    EXPECT_TRUE(menu.Active("Tip")) << "a visit without GOT IT shows it again";

    menu.world.Object("Tip/Ok").GetComponent<Button>()->Click();
    EXPECT_FALSE(menu.Active("Tip"));
    EXPECT_EQ(menu.prefs.GetInt("MenuTipDismissed"), 3);
    ASSERT_TRUE(menu.LoadScene("giris", kMenu));
    EXPECT_FALSE(menu.Active("Tip"));

    menu.prefs.DeleteAll();
    ASSERT_TRUE(menu.LoadScene("giris", kMenu));
    EXPECT_TRUE(menu.Active("Tip"));
}

}  // namespace
}  // namespace gw::test
