#pragma once
// A picture in its widget's rectangle: a sprite tinted by `color`, or a plain rectangle of
// `color` without one. Registered as "Image"; the C++ name keeps clear of the renderer's
// pixel image.

#include "platform/core/assets.h"
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/ui/sprite_look.h"

namespace gw {

class UiImage : public Component {
  public:
    AssetRef<Sprite> sprite;
    Color color = Color::White();
    // The share shown from the left, 0..1: a progress bar, a fuel gauge.
    float fillAmount = 1.0f;
    // Fit the sprite's own aspect into the rectangle instead of stretching it.
    bool preserveAspect = false;
    bool raycastTarget = true;

    // The sprite's look, read once per sprite; a rectangle without a sprite.
    const SpriteLook& look() const;
    float clampedFill() const;

    void Awake() override;

  private:
    mutable const Sprite* lookOf_ = nullptr;
    mutable SpriteLook look_;
};

}  // namespace gw
