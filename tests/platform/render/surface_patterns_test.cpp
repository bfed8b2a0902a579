// Surfaces made in code: each kind gives the images its kind has, of the size asked, and
// tiles without a seam where one copy meets the next.
#include "platform/render/surface_patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gw {
namespace {

// The mean step between two columns of an image, over all channels.
double ColumnStep(const Image& image, int a, int b) {
    double sum = 0;
    for (int y = 0; y < image.height; ++y) {
        const glm::u8vec4 p = image.Pixel(a, y), q = image.Pixel(b, y);
        for (int c = 0; c < 4; ++c) sum += std::abs(int(p[c]) - int(q[c]));
    }
    return sum / image.height;
}

// Where the last column meets the first (the next copy), the step is no larger than the
// largest between neighbours inside the image (a joint between bricks): no seam.
void ExpectSeamless(const Image& image, const char* which) {
    double inside = 0;
    for (int x = 1; x < image.width; ++x) inside = std::max(inside, ColumnStep(image, x - 1, x));
    EXPECT_LE(ColumnStep(image, image.width - 1, 0), inside + 1) << which;
}

TEST(SurfacePatterns, EveryKindGivesItsImagesAndTilesWithoutASeam) {
    using enum SurfaceKind;
    for (SurfaceKind kind : {Noise, Dirt, Gravel, Asphalt, Concrete, Bricks, Corrugated, Paint,
                             Tread, Glass, Windows, Stripes, Checker}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const SurfaceSpec spec{.kind = kind, .count = 4, .size = 64};
        const SurfaceImages images = MakeSurface(spec);
        EXPECT_EQ(images.color.empty(), !HasColor(kind));
        EXPECT_EQ(images.detail.empty(), !HasDetail(kind));
        for (const Image* image : {&images.color, &images.detail}) {
            if (image->empty()) continue;
            EXPECT_EQ(image->width, 64);
            ExpectSeamless(*image, image == &images.color ? "colour" : "detail");
        }
        // The relief's normals point out of the surface, and a surface has some relief.
        if (images.detail.empty()) continue;
        int tilted = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const glm::u8vec4 p = images.detail.Pixel(x, y);
                const float nx = p.g / 127.5f - 1, ny = p.b / 127.5f - 1;
                EXPECT_LE(nx * nx + ny * ny, 1.02f);
                tilted += std::abs(nx) + std::abs(ny) > 0.05f;
            }
        }
        EXPECT_GT(tilted, 64) << "flat all over";
    }
}

}  // namespace
}  // namespace gw
