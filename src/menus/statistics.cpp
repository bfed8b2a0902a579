/*
 * Copies the saved totals into the labels and the experience slider each time LoadState is called.
 * Nothing here calls it or watches the store, so the screen shows the values of the last call.
 */
#include "menus/statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "levelplay/saved_game.h"
#include "levelplay/scene_refs.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/prefs/prefs.h"

namespace gw {
namespace {

// A whole value shows without decimals ("12"), any other with two ("12.50").
std::string NumberText(float value) {
    if (value == std::floor(value)) return std::to_string(static_cast<long long>(value));
    // A float with a fraction is below 8388608 in size, so sign, seven digits, point and two
    // decimals fit.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

void Statistics::LoadState() {
    const Prefs& prefs = engine().prefs();
    SetText(TotalPassed, std::to_string(prefs.GetInt(keys::kTotalPassed)));
    SetText(TotalFailed, std::to_string(prefs.GetInt(keys::kTotalFailed)));
    SetText(PassedLevels, std::to_string(prefs.GetInt(keys::kPassedLevels)));
    SetText(TotalCollisions, std::to_string(prefs.GetInt(keys::kTotalCollisions)));
    SetText(TotalScores, std::to_string(prefs.GetInt(keys::kCoins)) + " $");
    // Without a slider the experience label is left as it was too.
    if (!levelXP) return;
    levelXP->SetValueWithoutNotify(static_cast<float>(prefs.GetInt(keys::kLevelXP)));
    // The inner max keeps the upper bound at 0 or more, as std::clamp needs. A stored 130 with a
    // maximum of 100 becomes 100, and the label below shows that limited value.
    levelXP->value = std::clamp(levelXP->value, 0.0f, std::max(levelXP->maxValue, 0.0f));
    SetText(levelXpTXT, NumberText(levelXP->value));
}

GW_REGISTER_COMPONENT(Statistics) {
    t.field("TotalPassed", &Statistics::TotalPassed)
        .field("TotalFailed", &Statistics::TotalFailed)
        .field("PassedLevels", &Statistics::PassedLevels)
        .field("TotalCollisions", &Statistics::TotalCollisions)
        .field("TotalScores", &Statistics::TotalScores)
        .field("levelXpTXT", &Statistics::levelXpTXT)
        .field("levelXP", &Statistics::levelXP);
    t.op("LoadState", &Statistics::LoadState);
}

}  // namespace gw
