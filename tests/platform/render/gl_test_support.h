#pragma once
// A shared window and renderer for the tests that draw, and a small construction site.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl_context.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"

namespace gw::test {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 180;

// One context per suite: made before its first test, gone after its last, so tests of
// plain data in the same program run without GL.
class GlTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { OpenContext(kWidth, kHeight); }
    static void TearDownTestSuite();
    // A hidden window of this size and a renderer in it; suites that need another size
    // call it from their own SetUpTestSuite.
    static void OpenContext(int width, int height);
    void SetUp() override;
    void TearDown() override;

    // Draws to the window and reads the picture back.
    Image Draw(const CameraView& camera, const std::vector<DrawItem>& items,
               const Lighting& lighting);
    static std::string OutputPath(const std::string& fileName);

    static std::unique_ptr<GlContext> context_;
    static std::unique_ptr<Renderer> renderer_;
    static std::string unavailable_;
};

// A yard with a machine-sized box, props and a dirt ground; materials live with it.
struct Site {
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<DrawItem> items;
    Lighting lighting;

    Material& AddMaterial(glm::vec4 color);
    void Add(PrimitiveKind kind, glm::vec3 position, glm::vec3 scale, const Material& material,
             glm::vec3 eulerDegrees = glm::vec3(0));
};
Site MakeSite();

CameraView LookAt(glm::vec3 from, glm::vec3 to, float aspect = float(kWidth) / kHeight);
// Where a world point shows in a picture of `size` (rows from the top).
glm::ivec2 PixelOf(const CameraView& camera, glm::vec3 world, glm::ivec2 size);
float Luminance(glm::u8vec4 pixel);
int DistinctColours(const Image& image);
double TotalLuminance(const Image& image);
// Pixels whose channels differ by more than `tolerance`.
int DifferentPixels(const Image& a, const Image& b, int tolerance = 2);

}  // namespace gw::test
