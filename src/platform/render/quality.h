#pragma once
// Graphics quality levels 0 (low), 1 (medium) and 2 (high). The level is settings data
// that exists without GL; the renderer is handed the active settings each frame.
//
// Some changes reallocate GPU buffers (render scale, multisampling, shadow-map size).
// SetLevel(level, false) applies the rest at once and holds those back until
// ApplyPendingChanges() — the app calls it where a hitch does not show (a resize, a load).

namespace gw {

struct QualityLevelSettings {
    // cheap to change
    bool shadows = true;
    int shadowFilterTaps = 9;  // 1, 4 or 9 filtered taps per pixel
    bool fxaa = false;
    bool surfaceRelief = true;  // materials' relief maps, shaded per pixel
    // expensive to change
    float renderScale = 1.0f;  // of the window's pixels; effects and UI stay sharp on top
    int msaaSamples = 4;
    int shadowResolution = 2048;

    bool operator==(const QualityLevelSettings&) const = default;
};

class QualitySettings {
  public:
    static constexpr int kLevelCount = 3;
    // The settings of a level; out-of-range levels are clamped.
    static QualityLevelSettings Level(int level);

    // Starts at the highest level.
    QualitySettings();
    // Out-of-range levels are clamped (and logged).
    void SetLevel(int level, bool applyExpensiveChanges);
    void ApplyPendingChanges();
    int level() const { return level_; }
    const QualityLevelSettings& active() const { return active_; }
    bool hasPendingChanges() const { return !(active_ == Level(level_)); }

  private:
    int level_;
    QualityLevelSettings active_;
};

}  // namespace gw
