// The key map on its own: what a frame's physical keys and pad buttons hold for the game in
// a context, and how rebinding swaps or refuses a binding another action holds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/key_map.h"

namespace gw {
namespace {

// Text that does not parse makes value() throw, so a mistyped chord ends the test instead of
// binding something else.
KeyChord Chord(const char* text) {
    return ParseKeyChord(text).value();
}

// The argument keys is what the game reads when the action is held; keyboard lists the chords the
// player can press for it. Drive reads UpArrow and by default is pressed with UpArrow or W. With
// no list given, the action's own keys are its only default.
KeyAction Action(std::string id, std::string context, const char* keys,
                 std::vector<const char*> keyboard = {}, std::vector<PadButton> pad = {}) {
    KeyAction action;
    action.id = action.label = std::move(id);
    action.context = std::move(context);
    action.keys = Chord(keys);
    for (const char* chord : keyboard) action.defaultKeyboard.push_back(Chord(chord));
    if (keyboard.empty()) action.defaultKeyboard = {action.keys};
    action.defaultPad = std::move(pad);
    return action;
}

// A small map in the shape of the shipped one.
KeyMap SmallMap() {
    // Fixed means that neither its own binding can change nor another action take its Escape,
    // Start or B, as the refusals below check.
    KeyAction pause = Action("pause", "always", "Escape", {}, {PadButton::Start, PadButton::B});
    pause.fixed = true;
    // The overlaps matter to the tests: boom_up and blade_up read the same chord in one context,
    // UpArrow serves both driving and menus, and three chords share Alpha7.
    return KeyMap(
        {pause, Action("drive", "driving", "UpArrow", {"UpArrow", "W"}, {PadButton::RightTrigger}),
         Action("brake", "driving", "DownArrow", {"DownArrow", "S"}),
         Action("reverse", "driving", "R", {}, {PadButton::X}),
         Action("boom_up", "driving", "Alpha7+Q"), Action("boom_down", "driving", "Alpha7+E"),
         Action("blade_up", "driving", "Alpha7+Q"),  // another machine's joint
         Action("menu_up", "menus", "UpArrow", {}, {PadButton::DPadUp}),
         Action("garage", "menus", "G")},
        "menus");
}

// Nothing checks the cast, so the id must be one that the map has.
std::size_t At(const KeyMap& map, const char* id) {
    return static_cast<std::size_t>(map.Find(id));
}

// One bit for each key, at the key code's own number. An empty list gives the empty set, which the
// cases use for "reads nothing".
KeySet Keys(std::vector<KeyCode> keys) {
    KeySet set;
    for (KeyCode key : keys) set.set(static_cast<std::size_t>(key));
    return set;
}

PadSet Pad(std::vector<PadButton> buttons) {
    PadSet set;
    for (PadButton button : buttons) set.set(static_cast<std::size_t>(button));
    return set;
}

TEST(KeyMapTest, WhatTheHeldKeysHoldForTheGameInEachContext) {
    KeyMap map = SmallMap();
    // K replaces both of Drive's keys but leaves its pad button alone. J given to boom_up moves
    // blade_up as well, since both read Alpha7+Q; otherwise the old chord would still work a joint
    // in the cases below.
    ASSERT_EQ(map.BindKeyboard(At(map, "drive"), Chord("K")).outcome, KeyMap::Outcome::Bound);
    ASSERT_EQ(map.BindKeyboard(At(map, "boom_up"), Chord("J")).outcome, KeyMap::Outcome::Bound);
    struct Case {
        const char* what;
        std::vector<KeyCode> physical;
        std::vector<PadButton> pad;
        const char* context;
        std::vector<KeyCode> read;
    };
    using K = KeyCode;
    // A key that belongs to an action of the context never passes as itself: W, Drive's old
    // default, gives nothing while driving, yet passes in the menus, where no action has it. J
    // alone is read as both Alpha7 and Q, and Alpha7 alone as nothing, because it is only part of
    // a chord.
    const Case cases[] = {
        {"the new key drives", {K::K}, {}, "driving", {K::UpArrow}},
        {"the old key does nothing", {K::UpArrow}, {}, "driving", {}},
        {"nor its second key", {K::W}, {}, "driving", {}},
        {"the pad still drives", {}, {PadButton::RightTrigger}, "driving", {K::UpArrow}},
        {"the menus keep the arrow", {K::UpArrow}, {}, "menus", {K::UpArrow}},
        {"W is no menu key: itself", {K::W}, {}, "menus", {K::W}},
        {"K drives in no menu", {K::K}, {}, "menus", {K::K}},
        {"one key works the joint", {K::J}, {}, "driving", {K::Alpha7, K::Q}},
        {"the old chord is free", {K::Alpha7, K::Q}, {}, "driving", {}},
        {"the other chord stays", {K::Alpha7, K::E}, {}, "driving", {K::Alpha7, K::E}},
        {"half a chord is nothing", {K::Alpha7}, {}, "driving", {}},
        {"a second default key", {K::S}, {}, "driving", {K::DownArrow}},
        {"keys nobody uses pass", {K::F2, K::N}, {}, "driving", {K::F2, K::N}},
        {"Escape everywhere", {K::Escape}, {}, "driving", {K::Escape}},
        {"Start in the menus", {}, {PadButton::Start}, "menus", {K::Escape}},
        {"B while driving", {}, {PadButton::B}, "driving", {K::Escape}},
        {"a pad button nobody binds", {}, {PadButton::Y}, "driving", {}},
    };
    for (const Case& c : cases) {
        // Whole sets are compared, so a key too many fails a case just as a missing one does.
        EXPECT_EQ(map.Translate(Keys(c.physical), Pad(c.pad), c.context), Keys(c.read)) << c.what;
    }
}

TEST(KeyMapTest, ABindingHeldInTheSameContextIsSwappedAndAFixedOneOrAPartOfAChordRefused) {
    KeyMap map = SmallMap();
    const std::size_t drive = At(map, "drive"), brake = At(map, "brake");
    // Brake's S: Brake takes Drive's first key.
    auto result = map.BindKeyboard(drive, Chord("S"));
    EXPECT_EQ(result.outcome, KeyMap::Outcome::Swapped);
    EXPECT_EQ(result.other, static_cast<int>(brake));
    // The new chord replaces Drive's whole list, so W is dropped as well. Brake loses only S and
    // gets UpArrow in its place, keeping DownArrow.
    EXPECT_EQ(map.actions()[drive].keyboard, std::vector<KeyChord>{Chord("S")});
    EXPECT_EQ(map.actions()[brake].keyboard,
              (std::vector<KeyChord>{Chord("DownArrow"), Chord("UpArrow")}));

    struct Refusal {
        const char* id;
        const char* chord;
        const char* other;
    };
    // Escape+K is refused for the fixed Escape inside it, though K is free. Alpha7 is part of
    // three chords, and the one reported is boom_up, the first of them in the map.
    const Refusal refusals[] = {
        {"drive", "Escape", "pause"},
        {"drive", "Escape+K", "pause"},
        {"drive", "Alpha7", "boom_up"},  // 7 + Q would drive too
    };
    for (const Refusal& r : refusals) {
        // A copy taken before each attempt, to show that a refusal leaves the action's chords as
        // they were.
        const KeyMap before = map;
        result = map.BindKeyboard(At(map, r.id), Chord(r.chord));
        EXPECT_EQ(result.outcome, KeyMap::Outcome::Refused) << r.chord;
        EXPECT_EQ(result.other, map.Find(r.other)) << r.chord;
        EXPECT_EQ(map.actions()[At(map, r.id)].keyboard, before.actions()[At(map, r.id)].keyboard);
    }
    // P is free, so this refusal comes from pause itself being fixed; the next one comes from
    // Start being pause's button.
    EXPECT_EQ(map.BindKeyboard(At(map, "pause"), Chord("P")).outcome, KeyMap::Outcome::Refused);
    EXPECT_EQ(map.BindPad(drive, PadButton::Start).outcome, KeyMap::Outcome::Refused);

    // The same key in another context is free: G drives, the garage keeps G.
    EXPECT_EQ(map.BindKeyboard(drive, Chord("G")).outcome, KeyMap::Outcome::Bound);
    EXPECT_EQ(map.actions()[At(map, "garage")].keyboard, std::vector<KeyChord>{Chord("G")});

    // The pad: Reverse's X goes to Drive, and Reverse gets the right trigger.
    result = map.BindPad(drive, PadButton::X);
    EXPECT_EQ(result.outcome, KeyMap::Outcome::Swapped);
    EXPECT_EQ(map.actions()[At(map, "reverse")].pad,
              std::vector<PadButton>{PadButton::RightTrigger});

    EXPECT_FALSE(map.AllDefault());
    map.RestoreDefaults();
    EXPECT_TRUE(map.AllDefault());
    EXPECT_EQ(map.actions()[drive].keyboard, (std::vector<KeyChord>{Chord("UpArrow"), Chord("W")}));
}

TEST(KeyMapTest, ActionsReadingTheSameKeysAreOneBinding) {
    KeyMap map = SmallMap();
    // Blade_up and boom_up both read Alpha7+Q while driving, so binding one binds the other, and
    // the two sharing J is no conflict.
    EXPECT_EQ(map.BindKeyboard(At(map, "blade_up"), Chord("J")).outcome, KeyMap::Outcome::Bound);
    EXPECT_EQ(map.actions()[At(map, "boom_up")].keyboard, std::vector<KeyChord>{Chord("J")});
    // Swapping with one of them moves both.
    EXPECT_EQ(map.BindKeyboard(At(map, "boom_down"), Chord("J")).outcome, KeyMap::Outcome::Swapped);
    // Boom_down took J and gave up its Alpha7+E, which goes to both actions that held J.
    EXPECT_EQ(map.actions()[At(map, "boom_up")].keyboard, std::vector<KeyChord>{Chord("Alpha7+E")});
    EXPECT_EQ(map.actions()[At(map, "blade_up")].keyboard,
              std::vector<KeyChord>{Chord("Alpha7+E")});
}

TEST(KeyChordTest, NamesAndTheWordsThePlayerReads) {
    // The order in which a chord is written does not matter; its name and label have one fixed
    // order.
    EXPECT_EQ(Chord("Alpha7+Q"), Chord("Q+Alpha7"));
    EXPECT_EQ(KeyChordName(Chord("Alpha7+Q")), "Alpha7+Q");
    EXPECT_EQ(KeyChordLabel(Chord("Alpha7+Q")), "7 + Q");
    EXPECT_EQ(KeyChordLabel(Chord("UpArrow")), "Up");
    EXPECT_EQ(KeyChordLabel(Chord("LeftShift")), "Left Shift");
    EXPECT_EQ(KeyChordLabel(Chord("Keypad4")), "Num 4");
    EXPECT_EQ(KeyChordLabel(Chord("Escape")), "Esc");
    // Refused are empty parts, a key named twice, a third key, spaces and wrong case. "Up" is a
    // label and not a name, and "None" is no key to bind.
    for (const char* bad : {"", "+", "Q+", "Q+Q", "a", "None", "Up", "A+B+C", "Q +E"}) {
        EXPECT_FALSE(ParseKeyChord(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace gw
