#include "platform/ui/ui_image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/registry.h"
#include "platform/log/log.h"

namespace gw {

const SpriteLook& UiImage::look() const {
    if (lookOf_ != sprite.get()) {
        lookOf_ = sprite.get();
        look_ = lookOf_ ? ReadSpriteLook(*lookOf_) : SpriteLook{};
    }
    return look_;
}

float UiImage::clampedFill() const {
    return std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f);
}

void UiImage::Awake() {
    // A faulty sprite file still draws (with defaults); say once what was wrong with it.
    if (!sprite) return;
    std::string problem;
    ReadSpriteLook(*sprite.get(), &problem);
    if (!problem.empty()) {
        Log::Warning(gameObject().path() + ": sprite " + sprite.name + ": " + problem);
    }
}

// Scene files name the component "Image".
static void DescribeImage(TypeBuilder<UiImage>& t) {
    t.field("sprite", &UiImage::sprite)
        .field("color", &UiImage::color)
        .field("fillAmount", &UiImage::fillAmount)
        .field("preserveAspect", &UiImage::preserveAspect)
        .field("raycastTarget", &UiImage::raycastTarget);
}
[[maybe_unused]] static const bool gwRegisteredImage =
    Registry::Add<UiImage>("Image", &DescribeImage);

}  // namespace gw
