/*
 * Holds the key name table against a second list of names built here, in both directions: from key
 * to name and from name back to key. The full walk finds missing, extra and duplicate names, and a
 * short list of fixed pairs ties names to their enumerators. The remaining tests cover spellings
 * that must be refused and values outside the enumeration.
 */
#include "platform/input/key_code.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace gw {
namespace {

// The names scene files and scripts may write, built independently of the table.
std::set<std::string> ExpectedNames() {
    // 16 names are spelled out; the loops add 26 letters, 20 digit keys and 12 function keys, 74
    // in all. A new key needs its name added here too.
    std::set<std::string> names{"None",        "UpArrow",      "DownArrow", "LeftArrow",
                                "RightArrow",  "Space",        "Escape",    "Return",
                                "Backspace",   "Tab",          "LeftShift", "RightShift",
                                "LeftControl", "RightControl", "LeftAlt",   "RightAlt"};
    for (char letter = 'A'; letter <= 'Z'; ++letter) names.insert(std::string(1, letter));
    for (int digit = 0; digit <= 9; ++digit) {
        names.insert("Alpha" + std::to_string(digit));
        names.insert("Keypad" + std::to_string(digit));
    }
    for (int f = 1; f <= 12; ++f) names.insert("F" + std::to_string(f));
    return names;
}

TEST(KeyCode, EveryKeyHasItsExpectedNameAndReadsBack) {
    std::set<std::string> tableNames;
    // The walk relies on the key values running from 0 to kKeyCodeCount - 1 without gaps.
    for (std::size_t i = 0; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        const std::string_view name = KeyCodeName(key);
        // insert reports false in "second" when the name was there already, which catches two keys
        // sharing a name.
        EXPECT_TRUE(tableNames.insert(std::string(name)).second) << "duplicate name " << name;
        EXPECT_EQ(KeyCodeFromName(name), key) << name;
    }
    EXPECT_EQ(tableNames, ExpectedNames());
}

// If two names were swapped in the table, the test above would still pass, since each would read
// back to its own key. These fixed pairs catch that.
TEST(KeyCode, NamesMatchTheirEnumerators) {
    const std::pair<KeyCode, std::string_view> cases[] = {
        {KeyCode::None, "None"},
        {KeyCode::A, "A"},
        {KeyCode::Z, "Z"},
        {KeyCode::Alpha0, "Alpha0"},
        {KeyCode::Alpha9, "Alpha9"},
        {KeyCode::Keypad0, "Keypad0"},
        {KeyCode::Keypad9, "Keypad9"},
        {KeyCode::UpArrow, "UpArrow"},
        {KeyCode::RightArrow, "RightArrow"},
        {KeyCode::Return, "Return"},
        {KeyCode::LeftControl, "LeftControl"},
        {KeyCode::RightAlt, "RightAlt"},
        {KeyCode::F1, "F1"},
        {KeyCode::F12, "F12"},
    };
    for (const auto& [key, name] : cases) EXPECT_EQ(KeyCodeName(key), name);
}

TEST(KeyCode, RejectsNamesNotSpelledExactly) {
    // Covers wrong case, stray spaces, the empty name, shortened or foreign names, and numbers
    // just outside the ranges: F0, F13 and Keypad10.
    for (const char* name : {"a", "Up", "", "none", "alpha0", "A ", " A", "F13", "F0", "Enter",
                             "Keypad10", "UPARROW"}) {
        EXPECT_FALSE(KeyCodeFromName(name).has_value()) << '"' << name << '"';
    }
}

TEST(KeyCode, ValueOutsideTheEnumerationIsNamedNone) {
    // The count itself is the first value past the last key, where an off-by-one in the bounds
    // check would show.
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(kKeyCodeCount)), "None");
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(255)), "None");
}

}  // namespace
}  // namespace gw
