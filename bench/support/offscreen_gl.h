#pragma once
// One hidden 1280 x 720 GL context per benchmark program, drawn through SDL's offscreen
// driver when no display is set, so render figures need no window.

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/gl_context.h"

namespace gw::bench {

struct OffscreenGl {
    std::unique_ptr<GlContext> context;
    std::string error;
};

inline OffscreenGl& SharedOffscreenGl() {
    static OffscreenGl gl = [] {
        OffscreenGl made;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        GlContextOptions options;
        options.width = 1280;
        options.height = 720;
        options.hidden = true;
        options.vsync = false;
        made.context = GlContext::Create(options, made.error);
        return made;
    }();
    return gl;
}

}  // namespace gw::bench
