/*
 * Builds the JSON text of a level selection screen by joining strings. The path helpers name each
 * star, lock, label and badge, and SelectionObjects uses them to fill the lists of the LevelSelect
 * component, while it spells the same names out again when it creates the objects. A change to a
 * name must therefore be made in both places, or the lists point at nothing.
 */
#include "selection_scene.h"

namespace gw::test {
namespace {

// Escapes nothing, so the text must hold no quotes or backslashes.
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Takes a plain function pointer, so a lambda passed here can't capture anything. A count of 0
// gives "[]".
std::string List(int count, std::string (*path)(int)) {
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? ", " : "") + Quoted(path(i));
    return "[" + list + "]";
}

}  // namespace

std::string StarPath(int level, int star) {
    return "Buttons/Level" + std::to_string(level) + "/Star" + std::to_string(star);
}

// Locks are children of Buttons, beside the levels and not inside them.
std::string LockPath(int index) {
    return "Buttons/Lock" + std::to_string(index);
}

std::string LabelPath(int level) {
    return "Buttons/Level" + std::to_string(level) + "/Time";
}

std::string BadgePath(int level, const std::string& kind) {
    return "Buttons/Level" + std::to_string(level) + "/" + kind;
}

std::string SelectionObjects(const SelectionLayout& layout) {
    const std::string shown = layout.starsShown ? "true" : "false";
    std::string buttons;
    for (int level = 0; level < layout.levels; ++level) {
        std::string stars;
        for (int star = 1; star <= 3; ++star) {
            // Every star ends with a comma because the badges and the label follow it.
            stars +=
                R"({"name": "Star)" + std::to_string(star) + R"(", "active": )" + shown + "}, ";
        }
        buttons += (level ? ", " : "") + std::string(R"({"name": "Level)") + std::to_string(level) +
                   R"(", "children": [)" + stars +
                   R"({"name": "Cargo"}, {"name": "Route"},
                {"name": "Time", "components": [{"type": "Text", "fields": {"text": "--"}}]}]})";
    }
    for (int lock = 0; lock < layout.locks; ++lock) {
        // Starts with a comma, which is valid only after at least one level.
        buttons += R"(, {"name": "Lock)" + std::to_string(lock) + "\"}";
    }
    // The list lengths come from separate layout fields while every level still gets its three
    // star objects, so stars = 4 with 6 levels gives short lists without removing any object.
    return R"({"name": "Buttons", "children": [)" + buttons + R"(]},
        {"name": "Select", "components": [{"type": "LevelSelect", "fields": {
            "Locks": )" +
           List(layout.locks, LockPath) + R"(,
            "star1Level": )" +
           List(layout.stars, [](int i) { return StarPath(i, 1); }) + R"(,
            "star2Level": )" +
           List(layout.stars, [](int i) { return StarPath(i, 2); }) + R"(,
            "star3Level": )" +
           List(layout.stars, [](int i) { return StarPath(i, 3); }) + R"(,
            "cargoBadge": )" +
           List(layout.levels, [](int i) { return BadgePath(i, "Cargo"); }) + R"(,
            "routeBadge": )" +
           List(layout.levels, [](int i) { return BadgePath(i, "Route"); }) + R"(,
            "bestTime": )" +
           List(layout.levels, LabelPath) + "}}]}";
}

}  // namespace gw::test
