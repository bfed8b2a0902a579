#pragma once
// The game's graphics quality: one level for the whole run, kept across scene loads, that
// the settings screen sets and every drawing reads. Levels are 0 (low), 1 (medium) and
// 2 (high); others are clamped, with a log line. Without applyExpensiveChanges the changes
// that reallocate buffers wait for ProcessQuality().ApplyPendingChanges().
//
// The pixel light count is the number of lights lit per pixel: 0 lights the sun per vertex,
// with no shadows (cheap extra views such as reflections set it for their draw).

#include "platform/render/quality.h"

namespace gw {

QualitySettings& ProcessQuality();
int QualityLevel();
void SetQualityLevel(int level, bool applyExpensiveChanges = true);

int PixelLightCount();
void SetPixelLightCount(int count);

}  // namespace gw
