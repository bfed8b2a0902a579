#pragma once
// The sun: a directional light shining along its object's +Z (its forward), with soft
// shadows. A scene has one; the first enabled light on an active object is the one used.
// Without any, the scene is lit by the default sun (high, warm, from behind the left).

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/render/lighting.h"

namespace gw {

class Light : public Component {
  public:
    Color color;  // as a colour picker writes it
    float intensity = SunLight{}.intensity;
    bool shadows = true;

    Light();
    // Sun, and whether it casts shadows, into the scene's lighting.
    void ApplyTo(Lighting& lighting) const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace gw
