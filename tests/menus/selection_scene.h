#pragma once
// Scene text of a level selection screen, built the way the shipped menu lays it out: per
// level a button with three stars, a best-time label and a cargo and a route badge (both
// showing in the file), and a lock overlay on every button from level 1 on.

#include <string>

namespace gw::test {

struct SelectionLayout {
    int levels = 6;
    int locks = 5;           // levels - 1 in a well-made scene
    int stars = 6;           // entries of each star list
    bool starsShown = true;  // as the scene file sets them
};

// The "Select" object with the LevelSelect, and the "Buttons" holding its lists.
std::string SelectionObjects(const SelectionLayout& layout = {});
// A loading screen whose display "Loader/Display" waits hidden.
inline constexpr const char* kLoadingScreenObject = R"({"name": "Loader",
    "components": [{"type": "LoadingScreen", "fields": {"display": "Loader/Display"}}],
    "children": [{"name": "Display", "active": false}]})";
std::string StarPath(int level, int star);  // star 1..3
std::string LockPath(int index);
std::string LabelPath(int level);
std::string BadgePath(int level, const std::string& kind);  // kind "Cargo" or "Route"

}  // namespace gw::test
