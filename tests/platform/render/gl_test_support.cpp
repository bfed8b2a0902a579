/*
 * Gives drawing tests a hidden window with a renderer, a ready-made scene and camera, and ways to
 * measure the resulting picture. OpenContext fills the shared statics once for a suite, SetUp
 * skips the test if that failed and otherwise restores the common settings, Draw renders and reads
 * the pixels back, and TearDown looks for GL errors. A Site owns its materials while its draw
 * items point at them, so it must outlive the drawing.
 */
#include "gl_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/texture_patterns.h"

namespace gw::test {

// Static because GoogleTest makes a new fixture object for each test, while the window has to last
// for the whole suite.
std::unique_ptr<GlContext> GlTest::context_;
std::unique_ptr<Renderer> GlTest::renderer_;
std::string GlTest::unavailable_;

void GlTest::OpenContext(int width, int height) {
    GlContextOptions options;
    options.title = "render test";
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    context_ = GlContext::Create(options, unavailable_);
    // The renderer needs a context first. If either step fails renderer_ stays empty, which is
    // what SetUp and TearDown check, and unavailable_ carries the reason into the skip message.
    if (context_) renderer_ = Renderer::Create(unavailable_);
}

void GlTest::TearDownTestSuite() {
    // The renderer goes first, since GL calls made while it is destroyed need a live context.
    renderer_.reset();
    context_.reset();
}

void GlTest::SetUp() {
    if (!renderer_) {
        // Skipping leaves SetUp at once and the test body does not run, but TearDown still does,
        // hence the check for a renderer there too.
        GTEST_SKIP() << "No OpenGL 3.3 context here, drawing not tested: " << unavailable_;
    }
    // Set again before each test because the renderer is shared: a size or quality changed by one
    // test would otherwise carry over into the next.
    renderer_->SetScreenSize(context_->drawableSize());
    renderer_->SetQuality(QualitySettings::Level(2));
}

void GlTest::TearDown() {
    if (renderer_) {
        // GL holds an error flag until it is read, so one check here can catch a bad call made
        // earlier in the test.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

Image GlTest::Draw(const CameraView& camera, const std::vector<DrawItem>& items,
                   const Lighting& lighting) {
    renderer_->Render(camera, items, lighting);
    return ReadPixels(nullptr, renderer_->screenSize());
}

std::string GlTest::OutputPath(const std::string& fileName) {
    return std::string(GW_BINARY_DIR) + "/" + fileName;
}

Material& Site::AddMaterial(glm::vec4 color) {
    // Each material has its own allocation, so returned references and the pointers in items stay
    // valid when the vector grows or the Site is moved.
    materials.push_back(std::make_unique<Material>());
    materials.back()->color = color;
    return *materials.back();
}

void Site::Add(PrimitiveKind kind, glm::vec3 position, glm::vec3 scale, const Material& material,
               glm::vec3 eulerDegrees) {
    glm::vec3 r = glm::radians(eulerDegrees);
    // The engine's Euler order: about Z, then X, then Y.
    glm::quat turn = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                     glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                     glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Read from the right: scale, then turn, then move. A wheel's 0.4 along Y is applied before
    // its 90 degree turn about Z, so it ends up as width along world X.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(turn) *
                      glm::scale(glm::mat4(1.0f), scale);
    items.push_back({kind, world, &material});
}

Site MakeSite() {
    Site site;
    Material& dirt = site.AddMaterial({0.23f, 0.16f, 0.10f, 1});
    dirt.SetTexture(kMainTex,
                    std::make_shared<ImageTexture>(NoiseImage(128, glm::vec4(1), 0.35f, 7)));
    dirt.textureScale = glm::vec2(16);
    dirt.smoothness = 0.1f;
    Material& paint = site.AddMaterial({0.90f, 0.50f, 0.02f, 1});
    paint.smoothness = 0.6f;
    Material& steel = site.AddMaterial({0.22f, 0.24f, 0.27f, 1});
    steel.smoothness = 0.7f;
    Material& concrete = site.AddMaterial({0.40f, 0.40f, 0.37f, 1});
    Material& cone = site.AddMaterial({0.90f, 0.15f, 0.01f, 1});
    Material& barrier = site.AddMaterial({1, 1, 1, 1});
    barrier.SetTexture(kMainTex, std::make_shared<ImageTexture>(StripesImage(
                                     64, 2, {0.9f, 0.65f, 0.02f, 1}, {0.03f, 0.03f, 0.03f, 1})));
    barrier.textureScale = {3, 1};
    Material& tyre = site.AddMaterial({0.04f, 0.04f, 0.045f, 1});
    tyre.smoothness = 0.2f;

    site.Add(PrimitiveKind::Plane, {0, 0, 0}, {60, 1, 60}, dirt);
    // Keep this second: the shadow map test moves the body by its index, items[1].
    site.Add(PrimitiveKind::Box, {0, 1.1f, 0}, {2.2f, 1.2f, 3.6f}, paint);  // the machine's body
    site.Add(PrimitiveKind::Box, {0, 2.2f, -0.4f}, {1.6f, 1.0f, 1.4f}, paint);  // cab
    for (float x : {-1.15f, 1.15f}) {
        for (float z : {-1.2f, 1.2f}) {
            site.Add(PrimitiveKind::Cylinder, {x, 0.5f, z}, {1.0f, 0.4f, 1.0f}, tyre, {0, 0, 90});
        }
    }
    site.Add(PrimitiveKind::Wedge, {4.5f, 0.5f, 1}, {2.5f, 1, 3}, concrete, {0, 180, 0});
    for (int i = 0; i < 3; ++i) {
        site.Add(PrimitiveKind::Cylinder,
                 {-4.0f, 0.35f + 0.62f * (i == 2), 2.5f - 0.7f * i + 0.35f * (i == 2)},
                 {0.7f, 4, 0.7f}, steel, {90, 90, 0});
    }
    for (int i = 0; i < 4; ++i) {
        site.Add(PrimitiveKind::Cylinder, {-2.0f + 1.3f * i, 0.4f, -4}, {0.35f, 0.8f, 0.35f}, cone);
    }
    site.Add(PrimitiveKind::Box, {3, 0.45f, -3.5f}, {3, 0.5f, 0.25f}, barrier);
    site.Add(PrimitiveKind::Sphere, {2.2f, 0.6f, 3.5f}, glm::vec3(1.2f), concrete);
    site.Add(PrimitiveKind::Capsule, {-2.8f, 0.25f, -1.8f}, {0.3f, 0.25f, 0.3f}, steel);
    return site;
}

CameraView LookAt(glm::vec3 from, glm::vec3 to, float aspect) {
    glm::vec3 forward = glm::normalize(to - from);
    // Needs a direction that is neither zero nor straight up or down, where this cross product
    // vanishes and cannot be normalised.
    glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
    // The camera looks along its own +Z, so forward is the third column. This order of cross
    // products gives a right-handed basis, which quat_cast needs to find a pure rotation.
    glm::mat3 basis(right, glm::cross(forward, right), forward);
    CameraView camera;
    camera.view = ViewFromPose(from, glm::quat_cast(basis));
    camera.projection = PerspectiveProjection(60, aspect, 0.3f, 500);
    return camera;
}

// Meant for points in front of the camera. The middle of a 320 x 180 picture comes out as (160,
// 90); Y is turned over because it points up in device coordinates while rows count down. A point
// on the right edge gives x = 320, one past the last column.
glm::ivec2 PixelOf(const CameraView& camera, glm::vec3 world, glm::ivec2 size) {
    glm::vec4 clip = camera.projection * camera.view * glm::vec4(world, 1.0f);
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * size.x),
            static_cast<int>((0.5f - ndc.y * 0.5f) * size.y)};
}

// The Rec. 709 weights add up to 1, so the result runs from 0 to 255. They are applied to the
// stored bytes without converting to linear light.
float Luminance(glm::u8vec4 p) {
    return 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b;
}

int DistinctColours(const Image& image) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            glm::u8vec4 p = image.Pixel(x, y);
            // Packs the three channels into one number for the set; alpha is left out, so pixels
            // differing only in alpha count once.
            colours.insert(p.r << 16 | p.g << 8 | p.b);
        }
    }
    return static_cast<int>(colours.size());
}

double TotalLuminance(const Image& image) {
    double sum = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) sum += Luminance(image.Pixel(x, y));
    }
    return sum;
}

int DifferentPixels(const Image& a, const Image& b, int tolerance) {
    // Pictures of different size count as differing in every pixel of the first.
    if (a.width != b.width || a.height != b.height) return a.width * a.height;
    int count = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            // Widened to signed integers first: in unsigned bytes 3 - 5 would wrap round to 254.
            glm::ivec4 d = glm::abs(glm::ivec4(a.Pixel(x, y)) - glm::ivec4(b.Pixel(x, y)));
            // The largest channel difference decides, not the sum, and a difference equal to the
            // tolerance still passes. Alpha is ignored.
            if (std::max({d.r, d.g, d.b}) > tolerance) ++count;
        }
    }
    return count;
}

}  // namespace gw::test
