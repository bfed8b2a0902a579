#pragma once
// The small bar at the bottom of the window while a replay plays: play or pause, normal or
// double speed, the time played and the whole, a button to leave, and above it what may make
// the replay play differently. Keys: Space plays and pauses, F (or 2) doubles the speed,
// C changes the camera, Escape leaves; on a pad A, X, Y and B (or Start). The bar is the
// window's own, outside the game's UI.

#include <optional>
#include <string>
#include <vector>

#include <imgui.h>

namespace gw {

struct ReplayBarView {
    bool paused = false;
    bool fast = false;
    bool ended = false;
    double seconds = 0;
    double totalSeconds = 0;
    std::vector<std::string> notices;
};

// Where the bar's buttons lie, in window points from the top left.
struct ReplayBarLayout {
    ImVec2 min, max;
    ImVec2 playMin, playMax;
    ImVec2 fastMin, fastMax;
    ImVec2 leaveMin, leaveMax;
    float scale = 1;
};

enum class ReplayBarButton { Play, Fast, Leave };

ReplayBarLayout LayoutReplayBar(ImVec2 screen);
// The button under a point, if any.
std::optional<ReplayBarButton> ReplayBarButtonAt(const ReplayBarLayout& layout, ImVec2 point);
void DrawReplayBar(ImDrawList& list, ImFont& font, const ReplayBarLayout& layout,
                   const ReplayBarView& view);

}  // namespace gw
