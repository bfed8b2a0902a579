#pragma once
// The shipped screens checked as a player sees them on a screen of a given size: controls
// lying on each other, labels that do not fit their box, run off the screen or out of the
// panel they are on, or lie under a later panel, controls or labels under the ad banner at the top
// centre, and a panel meant to hide the screen behind it that lets it show through.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/engine.h"
#include "platform/ui/rect.h"

namespace gw::test {

// By more than a pixel each way: widgets that only touch do not overlap.
bool Overlap(const Rect& a, const Rect& b);
bool Inside(const Rect& inner, const Rect& outer);

struct LayoutScope {
    // Only this object and what lies in it is checked (a dialog or panel over the screen);
    // empty: everything shown.
    std::string top;
    // `top` stands for a screen of its own: nothing of the screen behind it may show
    // through it or beside it.
    bool opaque = false;
    // A dialog box that must sit in the middle of the screen.
    std::string centred;
};

// One line for each fault, naming the objects.
std::vector<std::string> LayoutFaults(Engine& engine, glm::ivec2 screen,
                                      const LayoutScope& scope = {});

}  // namespace gw::test
