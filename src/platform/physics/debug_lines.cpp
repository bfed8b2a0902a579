/*
 * Turns each segment Bullet draws into a DebugLine with full alpha, appended to the caller's list.
 */
#include "platform/physics/debug_lines.h"

#include "platform/physics/bullet_math.h"

namespace gw {

void DebugLineCollector::drawLine(const btVector3& from, const btVector3& to,
                                  const btVector3& color) {
    lines_.push_back({ToGlm(from), ToGlm(to), Color{color.x(), color.y(), color.z(), 1.0f}});
}

}  // namespace gw
