/*
 * Places, hit-tests and draws the replay bar with ImGui's draw list. LayoutReplayBar turns the
 * window size into rectangles, and both ReplayBarButtonAt and DrawReplayBar work from that layout,
 * so a press lands on what is seen as long as both get the same one. Nothing is kept between
 * calls: what to show comes in with the view. Coordinates grow downwards from the top left.
 */
#include "platform/window/replay_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gw {
namespace {

// Sizes on a 720-point-high window; the bar grows and shrinks with it.
constexpr float kReferenceHeight = 720.0f;
constexpr float kBarWidth = 560.0f;
constexpr float kBarHeight = 64.0f;
constexpr float kMargin = 18.0f;
constexpr float kButton = 48.0f;
constexpr float kTextPixels = 26.0f;
constexpr float kNoticePixels = 20.0f;

bool Inside(ImVec2 p, ImVec2 min, ImVec2 max) {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

// Rounds down, takes negative times as zero and has no hours: 75.9 gives "1:15" and 3725 gives
// "62:05". The largest int gives 11 characters, so the buffer has room.
std::string Clock(double seconds) {
    const int whole = static_cast<int>(std::floor(std::max(seconds, 0.0)));
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

void Button(ImDrawList& list, ImVec2 min, ImVec2 max, bool lit, float scale) {
    list.AddRectFilled(min, max, lit ? IM_COL32(242, 183, 5, 255) : IM_COL32(58, 71, 88, 255),
                       10.0f * scale);
}

}  // namespace

// A 1080-point-high window has scale 1.5: the bar is 840 by 96 and spans y 957 to 1053. From 288
// points down the scale stays at 0.4, so the buttons remain big enough to see.
ReplayBarLayout LayoutReplayBar(ImVec2 screen) {
    ReplayBarLayout l;
    l.scale = std::max(screen.y / kReferenceHeight, 0.4f);
    // In a narrow window the bar gives up width but not height; the side margin here is not
    // scaled.
    const float w = std::min(kBarWidth * l.scale, screen.x - 2 * kMargin);
    const float h = kBarHeight * l.scale;
    l.min = ImVec2((screen.x - w) * 0.5f, screen.y - kMargin * l.scale - h);
    l.max = ImVec2(l.min.x + w, l.min.y + h);
    const float b = kButton * l.scale;
    // The space above and below a button, 8 at scale 1, is also the gap at the bar's ends and
    // between the first two buttons.
    const float pad = (h - b) * 0.5f;
    l.playMin = ImVec2(l.min.x + pad, l.min.y + pad);
    l.playMax = ImVec2(l.playMin.x + b, l.playMin.y + b);
    l.fastMin = ImVec2(l.playMax.x + pad, l.playMin.y);
    l.fastMax = ImVec2(l.fastMin.x + b * 1.3f, l.playMax.y);
    // Set from the right edge, so a change of width goes to the space for the time between the
    // buttons.
    l.leaveMax = ImVec2(l.max.x - pad, l.playMax.y);
    l.leaveMin = ImVec2(l.leaveMax.x - b, l.playMin.y);
    return l;
}

// Edges count as inside. The bar's own surface between the buttons gives nothing, just as a point
// outside it does.
std::optional<ReplayBarButton> ReplayBarButtonAt(const ReplayBarLayout& l, ImVec2 p) {
    if (Inside(p, l.playMin, l.playMax)) return ReplayBarButton::Play;
    if (Inside(p, l.fastMin, l.fastMax)) return ReplayBarButton::Fast;
    if (Inside(p, l.leaveMin, l.leaveMax)) return ReplayBarButton::Leave;
    return std::nullopt;
}

// Later shapes cover earlier ones, so each background must be added before its symbol or text.
void DrawReplayBar(ImDrawList& list, ImFont& font, const ReplayBarLayout& l,
                   const ReplayBarView& view) {
    const float s = l.scale;
    const ImU32 white = IM_COL32(235, 240, 245, 255);
    const ImU32 dark = IM_COL32(27, 36, 48, 255);
    float noticeTop = l.min.y - 8 * s;
    // Stacked upwards from the bar, last notice first, so they read from top to bottom in their
    // given order.
    for (auto it = view.notices.rbegin(); it != view.notices.rend(); ++it) {
        const float size = kNoticePixels * s;
        const ImVec2 extent = font.CalcTextSizeA(size, 1e9f, 0.0f, it->c_str());
        // The 6 matches the 3 that each background reaches above and below its text, so
        // neighbouring backgrounds just touch.
        noticeTop -= extent.y + 6 * s;
        const ImVec2 at((l.min.x + l.max.x - extent.x) * 0.5f, noticeTop);
        list.AddRectFilled(ImVec2(at.x - 10 * s, at.y - 3 * s),
                           ImVec2(at.x + extent.x + 10 * s, at.y + extent.y + 3 * s),
                           IM_COL32(27, 36, 48, 220), 8 * s);
        list.AddText(&font, size, at, IM_COL32(255, 200, 61, 255), it->c_str());
    }
    list.AddRectFilled(l.min, l.max, IM_COL32(27, 36, 48, 235), 16 * s);

    // Play or pause: a triangle while paused (press to play), two bars while playing.
    const bool showPlay = view.paused || view.ended;
    Button(list, l.playMin, l.playMax, false, s);
    const ImVec2 c((l.playMin.x + l.playMax.x) * 0.5f, (l.playMin.y + l.playMax.y) * 0.5f);
    // Half the symbol's size, 12 at scale 1; the leave button's cross uses it too.
    const float r = (l.playMax.x - l.playMin.x) * 0.25f;
    // The end shows the triangle as well, even if the view is not paused.
    if (showPlay) {
        list.AddTriangleFilled(ImVec2(c.x - r * 0.8f, c.y - r), ImVec2(c.x - r * 0.8f, c.y + r),
                               ImVec2(c.x + r, c.y), white);
    } else {
        list.AddRectFilled(ImVec2(c.x - r, c.y - r), ImVec2(c.x - r * 0.3f, c.y + r), white);
        list.AddRectFilled(ImVec2(c.x + r * 0.3f, c.y - r), ImVec2(c.x + r, c.y + r), white);
    }
    Button(list, l.fastMin, l.fastMax, view.fast, s);
    const float textSize = kTextPixels * s;
    const char* fast = "2x";
    const ImVec2 fastExtent = font.CalcTextSizeA(textSize, 1e9f, 0.0f, fast);
    list.AddText(&font, textSize,
                 ImVec2((l.fastMin.x + l.fastMax.x - fastExtent.x) * 0.5f,
                        (l.fastMin.y + l.fastMax.y - fastExtent.y) * 0.5f),
                 view.fast ? dark : white, fast);

    // The end wins over a pause when both are set.
    const std::string time = std::string(view.ended    ? "END  "
                                         : view.paused ? "PAUSED  "
                                                       : "") +
                             Clock(view.seconds) + " / " + Clock(view.totalSeconds);
    const ImVec2 timeExtent = font.CalcTextSizeA(textSize, 1e9f, 0.0f, time.c_str());
    list.AddText(&font, textSize,
                 ImVec2(l.fastMax.x + 18 * s, (l.min.y + l.max.y - timeExtent.y) * 0.5f), white,
                 time.c_str());
    // The progress along the bar's bottom edge.
    const float share =
        view.totalSeconds > 0
            ? static_cast<float>(std::clamp(view.seconds / view.totalSeconds, 0.0, 1.0))
            : 1.0f;
    // The track is inset by the bar's corner radius, to keep clear of the rounding. At 560 wide it
    // is 528 long, so 30 of 120 seconds fill 132. A replay of no length shows as full, and time
    // past the total stays at full.
    list.AddRectFilled(
        ImVec2(l.min.x + 16 * s, l.max.y - 6 * s),
        ImVec2(l.min.x + 16 * s + (l.max.x - l.min.x - 32 * s) * share, l.max.y - 3 * s),
        IM_COL32(242, 183, 5, 255), 2 * s);

    Button(list, l.leaveMin, l.leaveMax, false, s);
    const ImVec2 x((l.leaveMin.x + l.leaveMax.x) * 0.5f, (l.leaveMin.y + l.leaveMax.y) * 0.5f);
    list.AddLine(ImVec2(x.x - r, x.y - r), ImVec2(x.x + r, x.y + r), white, 4 * s);
    list.AddLine(ImVec2(x.x - r, x.y + r), ImVec2(x.x + r, x.y - r), white, 4 * s);
}

}  // namespace gw
