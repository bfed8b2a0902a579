/*
 * Keeps two things apart: the level asked for and the settings in force. SetLevel records the
 * level at once but may carry over the costly settings already active, so the two can disagree
 * until ApplyPendingChanges takes the level's settings whole. Levels come from one fixed table,
 * which clamps its input.
 */
#include "platform/render/quality.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"

namespace gw {

QualityLevelSettings QualitySettings::Level(int level) {
    switch (std::clamp(level, 0, kLevelCount - 1)) {
        case 0:  // fewer pixels, no shadows
            return {.shadows = false,
                    .shadowFilterTaps = 1,
                    .fxaa = false,
                    .renderScale = 0.5f,
                    .msaaSamples = 0,
                    .shadowResolution = 0};
        case 1:  // soft shadows, a few less pixels, edges smoothed after the fact
            return {.shadows = true,
                    .shadowFilterTaps = 4,
                    .fxaa = true,
                    .renderScale = 0.75f,
                    .msaaSamples = 0,
                    .shadowResolution = 1024};
        default:  // sharper shadows (a finer map) and true multisampled edges
            return {.shadows = true,
                    .shadowFilterTaps = 4,
                    .fxaa = false,
                    .renderScale = 1.0f,
                    .msaaSamples = 4,
                    .shadowResolution = 2048};
    }
}

// level_ is declared before active_, so it is already set when Level reads it.
QualitySettings::QualitySettings() : level_(kLevelCount - 1), active_(Level(level_)) {}

void QualitySettings::SetLevel(int level, bool applyExpensiveChanges) {
    if (level < 0 || level >= kLevelCount) {
        Log::Warning("Quality level " + std::to_string(level) + " does not exist; using " +
                     std::to_string(std::clamp(level, 0, kLevelCount - 1)));
    }
    level_ = std::clamp(level, 0, kLevelCount - 1);
    QualityLevelSettings wanted = Level(level_);
    if (applyExpensiveChanges) {
        active_ = wanted;
        return;
    }
    // Going from level 2 to 0 here turns shadows off and drops to 1 tap at once, but keeps scale
    // 1.0, 4 samples and the 2048 map. Going from 0 to 2 keeps map size 0, so shadows stay off
    // until the pending changes are applied.
    wanted.renderScale = active_.renderScale;
    wanted.msaaSamples = active_.msaaSamples;
    wanted.shadowResolution = active_.shadowResolution;
    // Shadows that have no map yet wait for one.
    wanted.shadows = wanted.shadows && wanted.shadowResolution > 0;
    active_ = wanted;
}

void QualitySettings::ApplyPendingChanges() {
    // Rebuilt from the latest level, so several held-back changes collapse into one.
    active_ = Level(level_);
}

}  // namespace gw
