/*
 * Adds up the stored stars of the linked loader's levels and writes the total and the possible
 * maximum into a text template. The counting sits in OnEnable, so Show only has to activate the
 * object.
 */
#include "menus/closing_screen.h"

#include <algorithm>

#include "levelplay/saved_game.h"
#include "levelplay/scene_refs.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/prefs/prefs.h"

namespace gw {
namespace {

constexpr int kStarsPerLevel = 3;

void Put(std::string& text, const std::string& name, int value) {
    const std::string mark = "{" + name + "}";
    // The search resumes at the inserted number, which holds no braces and so can't match the mark
    // again; the loop therefore ends.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
        text.replace(at, mark.size(), std::to_string(value));
    }
}

}  // namespace

void ClosingScreen::Show() {
    gameObject().SetActive(true);
}

void ClosingScreen::OnEnable() {
    // Without a loader the count is 0 and the default format reads "0 of 0 stars"; 12 levels would
    // give a maximum of 36.
    const int count = levels ? static_cast<int>(levels->Levels.size()) : 0;
    const Prefs& prefs = engine().prefs();
    int stars = 0;
    for (int level = 0; level < count; ++level) {
        // A hand-edited store may hold any number; a level gives three stars at most.
        stars += std::clamp(prefs.GetInt(LevelKey(keys::kStar, level)), 0, kStarsPerLevel);
    }
    std::string text = starsFormat;
    Put(text, "stars", stars);
    Put(text, "most", count * kStarsPerLevel);
    SetText(starsText, text);
}

GW_REGISTER_COMPONENT(ClosingScreen) {
    t.field("levels", &ClosingScreen::levels)
        .field("starsText", &ClosingScreen::starsText)
        .field("starsFormat", &ClosingScreen::starsFormat);
    t.op("Show", &ClosingScreen::Show);
}

}  // namespace gw
