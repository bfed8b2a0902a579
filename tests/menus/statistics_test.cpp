// The statistics screen and the player profile shown on it.

#include <climits>

#include <gtest/gtest.h>

#include "menu_world.h"
#include "menus/player_profile.h"
#include "platform/ui/slider.h"

namespace gw::test {
namespace {

// MainUtility is in the scene so that a fresh store gets its first-start values. The bar ends at
// 100, names at five characters, and there are three avatars, numbered 0 to 2.
constexpr const char* kScreen = R"([
  {"name": "Menu", "components": [{"type": "MainUtility"}]},
  {"name": "Stats", "components": [{"type": "Statistics", "fields": {
    "TotalPassed": "Labels/Passed", "TotalFailed": "Labels/Failed",
    "PassedLevels": "Labels/Levels", "TotalCollisions": "Labels/Hits",
    "TotalScores": "Labels/Coins", "levelXpTXT": "Labels/XP", "levelXP": "Bar"}}]},
  {"name": "Bar", "components": [{"type": "Slider", "fields": {"minValue": 0, "maxValue": 100}}]},
  {"name": "Labels", "children": [
    {"name": "Passed", "components": [{"type": "Text"}]}, {"name": "Failed", "components": [{"type": "Text"}]},
    {"name": "Levels", "components": [{"type": "Text"}]}, {"name": "Hits", "components": [{"type": "Text"}]},
    {"name": "Coins", "components": [{"type": "Text"}]}, {"name": "XP", "components": [{"type": "Text"}]},
    {"name": "Name", "components": [{"type": "Text"}]}]},
  {"name": "Avatar", "components": [{"type": "Image"}]},
  {"name": "Profile", "components": [{"type": "PlayerProfile", "fields": {"nameText": "Labels/Name",
    "avatarImage": "Avatar", "avatars": ["sprite:a", "sprite:b", "sprite:c"], "maxNameLength": 5}}]}])";

class StatisticsTest : public ::testing::Test {
  protected:
    // The sprite files must be there before the scene that names them as avatars is loaded.
    StatisticsTest() {
        for (const char* s : {"a", "b", "c"}) {
            menu.world.assets.Write(std::string("sprites/") + s + ".json",
                                    R"({"shape": "circle"})");
        }
    }
    // Can be called again in a test: the store outlives the scene, so a second call shows what was
    // really saved.
    void Open() {
        ASSERT_TRUE(menu.LoadScene("giris", kScreen));
        menu.world.Step();
    }
    std::string Label(const std::string& name) {
        return menu.world.Object("Labels/" + name).GetComponent<Text>()->text;
    }
    PlayerProfile& Profile() { return *menu.world.Object("Profile").GetComponent<PlayerProfile>(); }
    void Type(std::initializer_list<KeyCode> keys) {
        for (KeyCode key : keys) menu.PressKey(key);
    }

    MenuWorld menu;
};

TEST_F(StatisticsTest, AfterTheFirstStartEveryCountIsZero) {
    Open();
    for (const char* label : {"Passed", "Failed", "Levels", "Hits"}) EXPECT_EQ(Label(label), "0");
    // The coins and the XP are the exceptions to the zeros; their 1400 and 1 are the values a
    // fresh store is given at the first start.
    EXPECT_EQ(Label("Coins"), "1400 $");
    EXPECT_EQ(Label("XP"), "1");
    EXPECT_EQ(menu.world.Object("Bar").GetComponent<Slider>()->value, 1);
}

TEST_F(StatisticsTest, ShowsTheSavedCountersAndAFullBarAboveItsMaximum) {
    // With this key stored, the counters below reach the screen as they are set here instead of as
    // first-start values.
    menu.prefs.SetInt("FirstRun", 3);
    menu.prefs.SetInt("TotalPassed", 7);
    menu.prefs.SetInt("TotalFailed", 2);
    menu.prefs.SetInt("PassedLevels", 5);
    menu.prefs.SetInt("TotalCollisions", 11);
    menu.prefs.SetInt("Coins", 123456);
    menu.prefs.SetInt("LevelXP", 2500);
    Open();
    EXPECT_EQ(Label("Passed"), "7");
    EXPECT_EQ(Label("Failed"), "2");
    EXPECT_EQ(Label("Levels"), "5");
    EXPECT_EQ(Label("Hits"), "11");
    EXPECT_EQ(Label("Coins"), "123456 $");
    EXPECT_EQ(Label("XP"), "100") << "the bar's maximum, not the stored value";
}

TEST_F(StatisticsTest, ANameIsTypedSavedWithinItsLengthAndComesBack) {
    Open();
    // The default name has six letters and is not cut to the limit of five that applies to typing.
    EXPECT_EQ(Label("Name"), "Player");
    menu.Call("Profile", "PlayerProfile", "StartEditing");
    // Under shift the space is dropped for being first and A stays a capital. Then L is typed and
    // deleted, and 7, space, b and c fill the name to five characters, so d and e are ignored.
    menu.world.engine.input().SetKeyState(KeyCode::LeftShift, true);
    Type({KeyCode::Space, KeyCode::A});
    menu.world.engine.input().SetKeyState(KeyCode::LeftShift, false);
    Type({KeyCode::L, KeyCode::Backspace, KeyCode::Alpha7, KeyCode::Space, KeyCode::B, KeyCode::C,
          KeyCode::D, KeyCode::E});
    EXPECT_EQ(Profile().name(), "A7 bc") << "no leading space, five characters at most";
    Type({KeyCode::Return});
    EXPECT_FALSE(Profile().editing());
    EXPECT_EQ(Label("Name"), "A7 bc");

    // A fresh load makes a new PlayerProfile, so the name can only come from the store.
    Open();
    EXPECT_EQ(Label("Name"), "A7 bc");
}

TEST_F(StatisticsTest, AStoredNameKeepsOnlyPlainCharacters) {
    PlayerProfile::SaveName(menu.prefs, "ab", 16);
    // Letters are stored one integer per key. The b becomes a character that names may not hold,
    // and the length claims 900, but reading stops at 16 and skips the bad or missing letters,
    // leaving "a".
    menu.prefs.SetInt("ProfileName1", '%');
    menu.prefs.SetInt("ProfileNameLength", 900);
    EXPECT_EQ(PlayerProfile::LoadName(menu.prefs, 16), "a");
}

// A damaged store may hold any length; saving reads it no further than the name's limit, so
// even the largest number saves at once, and the old letters past the new name go (a
// negative length names none of them).
TEST_F(StatisticsTest, SavingOverAStoredLengthOfAnySizeKeepsToTheLimit) {
    for (const int stored : {INT_MAX, 900, 17, -1}) {
        SCOPED_TRACE(stored);
        // Fills all 16 letters first, so there is something to clear when the shorter name is
        // saved.
        PlayerProfile::SaveName(menu.prefs, "abcdefghijklmnop", 16);
        menu.prefs.SetInt("ProfileNameLength", stored);
        PlayerProfile::SaveName(menu.prefs, "Bo", 16);
        EXPECT_EQ(menu.prefs.GetInt("ProfileNameLength"), 2);
        EXPECT_EQ(PlayerProfile::LoadName(menu.prefs, 16), "Bo");
        // The first and the last letter past "Bo". With -1 both stay in the store, harmless to
        // LoadName because the new length is 2.
        for (const char* key : {"ProfileName2", "ProfileName15"}) {
            EXPECT_EQ(menu.prefs.HasKey(key), stored < 0) << key;
        }
    }
}

TEST_F(StatisticsTest, TheAvatarStepsRoundTheSetAndIsSaved) {
    Open();
    // One step back from avatar 0 wraps to 2, the last of three, and the next step forward wraps
    // to 0 again.
    menu.Call("Profile", "PlayerProfile", "PrevAvatar");
    EXPECT_EQ(menu.prefs.GetInt("ProfileAvatar"), 2);
    EXPECT_EQ(menu.world.Object("Avatar").GetComponent<UiImage>()->sprite.name, "c");
    menu.Call("Profile", "PlayerProfile", "NextAvatar");
    EXPECT_EQ(menu.prefs.GetInt("ProfileAvatar"), 0);
    // A number outside the set falls back to the first avatar and is not wrapped, as 40 % 3 = 1
    // would have shown "b".
    menu.prefs.SetInt("ProfileAvatar", 40);
    Open();
    EXPECT_EQ(menu.world.Object("Avatar").GetComponent<UiImage>()->sprite.name, "a");
}

}  // namespace
}  // namespace gw::test
