/*
 * Collects Bullet's wireframe drawing into a list that the caller owns. Bullet calls drawLine for
 * each segment, which appends to that list; contact points, texts and warnings are dropped.
 * Colours go in through ToBulletColor without alpha.
 */
#pragma once
// The physics debug view: every collider's outline as line segments, coloured by its kind.

#include <LinearMath/btIDebugDraw.h>

#include <vector>

#include "platform/physics/physics_types.h"

namespace gw {

inline constexpr Color kDebugStaticColor{0.6f, 0.6f, 0.6f, 1.0f};
inline constexpr Color kDebugDynamicColor{0.3f, 0.9f, 0.3f, 1.0f};
inline constexpr Color kDebugKinematicColor{0.3f, 0.6f, 1.0f, 1.0f};
inline constexpr Color kDebugTriggerColor{1.0f, 0.85f, 0.1f, 1.0f};
inline constexpr Color kDebugWheelColor{1.0f, 0.45f, 0.1f, 1.0f};

// Receives Bullet's shape drawing and keeps the lines.
class DebugLineCollector : public btIDebugDraw {
  public:
    explicit DebugLineCollector(std::vector<DebugLine>& lines) : lines_(lines) {}

    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int,
                          const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { mode_ = mode; }
    int getDebugMode() const override { return mode_; }

  private:
    // Borrowed: the list must outlive the collector, and new lines add to what it already holds.
    std::vector<DebugLine>& lines_;
    int mode_ = DBG_DrawWireframe;
};

// Alpha is lost here, and drawLine puts 1 back, which is what the colours above have.
inline btVector3 ToBulletColor(const Color& color) {
    return {color.r, color.g, color.b};
}

}  // namespace gw
