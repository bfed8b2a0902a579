// Cameras without a window: their matrices, the main camera, the order of drawing and the
// callbacks of the objects they see.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "support/test_world.h"

namespace gw {

// Counts the draws that see its object and remembers the camera drawing.
class SeenCounter : public Component {
  public:
    int seen = 0;
    Camera* by = nullptr;
    // Runs once for each camera draw that sees the object, so two cameras in one frame add 2.
    void OnWillRenderObject() override {
        ++seen;
        by = Camera::current();
    }
};
// Registration lets a scene name the type in its JSON; the empty body means that it offers no
// fields there.
GW_REGISTER_COMPONENT(SeenCounter) {}

// Draws another camera from inside a draw, as a mirror draws its reflection.
class InnerDraw : public Component {
  public:
    Handle<Camera> inner;
    bool endless = false;  // draws the drawing camera again, a mistake the service survives
    Camera* seenInside = nullptr;
    Camera* seenAfter = nullptr;
    void OnWillRenderObject() override {
        Camera* outer = Camera::current();
        if (endless) {
            outer->Render();
            return;
        }
        // The inner camera may see this same object and so call this method again. The second test
        // ends that call; without it the inner camera would go on drawing itself.
        if (!inner || outer == inner.get()) return;
        inner->Render();
        // Read after the inner draw has returned, to show whether the outer camera was made
        // current again.
        seenAfter = Camera::current();
    }
};
GW_REGISTER_COMPONENT(InnerDraw) {
    t.field("inner", &InnerDraw::inner).field("endless", &InnerDraw::endless);
}

namespace test {
namespace {

// Treats p as a point (w = 1) and divides by the resulting w, so it also holds for matrices that
// change w, such as a perspective projection.
glm::vec3 Apply(const glm::mat4& m, glm::vec3 p) {
    glm::vec4 r = m * glm::vec4(p, 1);
    return glm::vec3(r) / r.w;
}

class Cameras : public testing::Test {
  protected:
    // The camera belongs to the engine's object, so the returned reference is good only while that
    // object exists.
    Camera& Add(const std::string& name, glm::vec3 position, glm::vec3 euler = glm::vec3(0)) {
        GameObject& object = world.engine.CreateObject(name);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        return *object.AddComponent<Camera>();
    }
    TestWorld world{nullptr, true};
};

TEST_F(Cameras, SeeAlongTheirForwardWithTheFieldsProjection) {
    Camera& camera = Add("Eye", {1, 2, 3}, {0, 90, 0});  // looking along +X
    glm::mat4 view = camera.worldToCameraMatrix();
    // The eye itself lands on the origin of camera space. (6, 2, 3) is 5 units further along +X,
    // the viewing direction, and so gets z = -5, while (1, 2, 0) is 3 units towards -Z and gets x
    // = 3.
    EXPECT_NEAR(glm::length(Apply(view, {1, 2, 3})), 0, 1e-5f);
    glm::vec3 ahead = Apply(view, {6, 2, 3});
    EXPECT_NEAR(ahead.z, -5, 1e-5f) << "ahead is -Z of camera space";
    EXPECT_NEAR(Apply(view, {1, 2, 0}).x, 3, 1e-5f) << "left-handed world: -Z is to its right";

    float aspect = float(kDefaultScreenSize.x) / kDefaultScreenSize.y;
    EXPECT_FLOAT_EQ(camera.aspect(), aspect) << "no window: the default screen";
    EXPECT_EQ(camera.projectionMatrix(), PerspectiveProjection(60, aspect, 0.3f, 1000));
    // The aspect now comes from the texture, 512 / 256 = 2. A value set by hand takes precedence
    // until ResetAspect, after which 2 returns and is used in the orthographic check below.
    camera.targetTexture = std::make_shared<RenderTexture>(512, 256);
    EXPECT_FLOAT_EQ(camera.aspect(), 2);
    camera.SetAspect(0.5f);
    EXPECT_FLOAT_EQ(camera.aspect(), 0.5f);
    camera.ResetAspect();
    camera.orthographic = true;
    camera.orthographicSize = 4;
    EXPECT_EQ(camera.projectionMatrix(), OrthographicProjection(4, 2, 0.3f, 1000));

    // Matrices set by hand replace the computed ones in BuildView until they are reset. After that
    // the projection must again follow the fields, which are still orthographic with size 4.
    glm::mat4 custom = glm::scale(glm::mat4(1), {2, 2, 2});
    camera.SetProjectionMatrix(custom);
    camera.SetWorldToCameraMatrix(custom);
    EXPECT_EQ(camera.BuildView().projection, custom);
    EXPECT_EQ(camera.BuildView().view, custom);
    camera.ResetProjectionMatrix();
    camera.ResetWorldToCameraMatrix();
    EXPECT_EQ(camera.projectionMatrix(), OrthographicProjection(4, 2, 0.3f, 1000));
    EXPECT_EQ(camera.worldToCameraMatrix(), view);
}

TEST_F(Cameras, NonsenseClipPlanesStillGiveAFiniteProjection) {
    Camera& camera = Add("Eye", {0, 0, 0});
    // Used as they are, these values would break the usual formula: a field of view of 0 makes 1 /
    // tan(0) infinite, and the far plane lies behind the near one.
    camera.nearClipPlane = 0;
    camera.farClipPlane = -5;
    camera.fieldOfView = 0;
    glm::mat4 projection = camera.projectionMatrix();
    for (int c = 0; c < 4; ++c) {
        // glm indexes a matrix by column first and then by row; all sixteen entries are checked.
        for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(projection[c][r]));
    }
}

// Seen through the oblique projection a mirror uses, nothing on the near side of a tilted
// plane is drawn, and what lies beyond it still is.
TEST_F(Cameras, AnObliqueProjectionClipsWhatLiesBeforeThePlane) {
    Camera& camera = Add("Eye", {0, 1.5f, 0}, {10, 0, 0});
    glm::vec3 onPlane{0, 0, 6};
    glm::vec3 normal = glm::normalize(glm::vec3(0.3f, 0.2f, 1));  // the kept side
    glm::mat4 view = camera.worldToCameraMatrix();
    glm::vec3 planePoint = Apply(view, onPlane);
    // A normal is a direction, so it is transformed with w = 0, which leaves out the camera's
    // position. The view only rotates and moves, so the normal needs no inverse transpose.
    glm::vec3 planeNormal = glm::normalize(glm::vec3(view * glm::vec4(normal, 0)));
    // The fourth number is chosen so that n · p + d = 0 for points on the plane, with both n and p
    // in camera space, where CalculateObliqueMatrix gets it.
    glm::vec4 plane(planeNormal, -glm::dot(planePoint, planeNormal));
    glm::mat4 oblique = camera.CalculateObliqueMatrix(plane);
    // If the matrix came back unchanged, the rest would be testing the ordinary near plane.
    ASSERT_NE(oblique, camera.projectionMatrix());

    int clipped = 0, kept = 0;
    // The grid has 5 x 3 x 7 = 105 points on both sides of the plane. (0, 0.5, 2) lies about 3.7
    // before it and must be clipped; (0, 0.5, 8) lies about 2 beyond it and must be drawn.
    for (float x = -3; x <= 3; x += 1.5f) {
        for (float y = -1; y <= 2; y += 1.5f) {
            for (float z = 2; z <= 14; z += 2) {
                glm::vec3 world{x, y, z};
                glm::vec4 clip = oblique * view * glm::vec4(world, 1);
                // Tested against w without dividing. A point behind the camera has a negative w
                // and fails here, so only points inside the four side planes are judged.
                bool inView = std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w;
                if (!inView) continue;
                bool drawn = clip.z >= -clip.w && clip.z <= clip.w;
                // Points within 0.05 of the plane are neither before nor beyond, so rounding
                // cannot decide the result.
                bool beyond = glm::dot(world - onPlane, normal) > 0.05f;
                bool before = glm::dot(world - onPlane, normal) < -0.05f;
                SCOPED_TRACE(testing::Message() << x << " " << y << " " << z);
                if (before) {
                    EXPECT_FALSE(drawn);
                }
                if (beyond) {
                    EXPECT_TRUE(drawn);
                }
                clipped += before;
                kept += beyond;
            }
        }
    }
    // Without these counts the test would also pass if no grid point were in view.
    EXPECT_GT(clipped, 5);
    EXPECT_GT(kept, 5);
}

TEST_F(Cameras, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = Add("Other", {0, 0, 0});
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& off = Add("Off", {0, 0, 0});
    // Has the right tag but is disabled, so it must be passed over until it is enabled at the end.
    off.gameObject().SetTag("MainCamera");
    off.SetEnabled(false);
    Camera& on = Add("On", {0, 0, 0});
    on.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &on);
    // Deactivating the object is enough to rule its camera out, though the camera component itself
    // was not disabled.
    on.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    off.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &off);
    (void)untagged;
}

// The cameras are added in an order unlike the expected one. Mirror, with depth 10, still comes
// before ScreenLow with -1, because depth is compared only within the texture group and within the
// screen group. The disabled camera is left out altogether.
TEST_F(Cameras, TargetTexturesDrawFirstThenTheScreenEachByDepth) {
    Camera& screenHigh = Add("ScreenHigh", {0, 0, 0});
    screenHigh.depth = 5;
    Camera& screenLow = Add("ScreenLow", {0, 0, 0});
    screenLow.depth = -1;
    Camera& mirror = Add("Mirror", {0, 0, 0});
    mirror.depth = 10;
    mirror.targetTexture = std::make_shared<RenderTexture>(64, 64);
    Camera& rear = Add("Rear", {0, 0, 0});
    rear.depth = 0;
    rear.targetTexture = std::make_shared<RenderTexture>(64, 64);
    Camera& off = Add("Off", {0, 0, 0});
    off.SetEnabled(false);
    auto* render = world.engine.system<RenderSystem>();
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->CamerasInDrawOrder(),
              (std::vector<Camera*>{&rear, &mirror, &screenLow, &screenHigh}));
}

class Callbacks : public testing::Test {
  protected:
    // Every object but Eye differs in one respect that decides whether it is seen. The mask -17
    // has all bits set except bit 4 (16), so layer 4 is the one left out. Eye has no transform
    // here and looks along +Z, which puts z = 5 ahead of it and z = -5 behind.
    void SetUp() override {
        ASSERT_TRUE(world.Load(R"({"objects": [
          {"name": "Eye", "components": [{"type": "Camera", "fields": {"cullingMask": -17}}]},
          {"name": "Ahead", "transform": {"position": [0, 0, 5]}, "components": [
            {"type": "MeshRenderer"}, {"type": "SeenCounter"}]},
          {"name": "Behind", "transform": {"position": [0, 0, -5]}, "components": [
            {"type": "MeshRenderer"}, {"type": "SeenCounter"}]},
          {"name": "MaskedOut", "layer": 4, "transform": {"position": [0, 0, 5]}, "components": [
            {"type": "MeshRenderer"}, {"type": "SeenCounter"}]},
          {"name": "Hidden", "transform": {"position": [0, 0, 5]}, "components": [
            {"type": "MeshRenderer", "enabled": false}, {"type": "SeenCounter"}]},
          {"name": "Quiet", "transform": {"position": [0, 0, 5]}, "components": [
            {"type": "MeshRenderer"}, {"type": "SeenCounter", "enabled": false}]},
          {"name": "Bare", "transform": {"position": [0, 0, 5]}, "components": [
            {"type": "SeenCounter"}]}]})"));
        render = world.engine.system<RenderSystem>();
        eye = world.Object("Eye").GetComponent<Camera>();
    }
    int Seen(const char* name) { return world.Object(name).GetComponent<SeenCounter>()->seen; }

    TestWorld world{nullptr, true};
    RenderSystem* render = nullptr;
    Camera* eye = nullptr;
};

TEST_F(Callbacks, AFrameWithoutAWindowDrawsNothingAndCallsNothing) {
    // Three whole frames pass with an enabled camera and a visible object, and still no callback
    // runs, because frames are not drawn without a context.
    world.Step(3);
    EXPECT_EQ(Seen("Ahead"), 0);
    EXPECT_FALSE(render->attached());
    ScopedLogCapture log;
    EXPECT_FALSE(render->SaveScreenshot("never.png"));
    EXPECT_TRUE(log.Contains("nothing is drawn without a GL context"));
    EXPECT_FALSE(render->AttachContext(nullptr));
}

TEST_F(Callbacks, ACameraDrawCallsTheEnabledComponentsOfTheRenderersItSees) {
    // Called directly, a camera does its culling and its callbacks even without a window, which is
    // what makes these tests possible.
    eye->Render();
    EXPECT_EQ(Seen("Ahead"), 1);
    EXPECT_EQ(world.Object("Ahead").GetComponent<SeenCounter>()->by, eye);
    EXPECT_EQ(Seen("Behind"), 0) << "outside the view";
    EXPECT_EQ(Seen("MaskedOut"), 0) << "layer 4 is not in the mask";
    EXPECT_EQ(Seen("Hidden"), 0) << "its renderer is off";
    EXPECT_EQ(Seen("Quiet"), 0) << "the component is off";
    EXPECT_EQ(Seen("Bare"), 0) << "nothing to draw";
    EXPECT_EQ(Camera::current(), nullptr) << "only during the draw";

    world.engine.Destroy(&world.Object("Ahead"));
    eye->Render();
    EXPECT_EQ(Seen("Ahead"), 1) << "a destroyed object is not drawn for the rest of its frame";
    // The step frees the object. The draw after it has no expectation of its own: it must get
    // through without touching the renderer that is gone.
    world.Step();
    eye->Render();  // and once it is freed, its renderer has left the service
}

TEST_F(Callbacks, ACameraDrawnInsideAnotherIsCurrentUntilItIsDone) {
    GameObject& mirrorView = world.engine.CreateObject("MirrorView");
    // Placed at z = 10 and turned round by 180 degrees, so it looks back at Ahead at z = 5.
    mirrorView.transform().SetPosition({0, 0, 10});
    mirrorView.transform().SetEulerAngles({0, 180, 0});
    Camera* inner = mirrorView.AddComponent<Camera>();
    // Disabled, so it takes no part in a normal frame; an explicit Render still draws it.
    inner->SetEnabled(false);
    auto* draw = world.Object("Ahead").AddComponent<InnerDraw>();
    draw->inner = inner;
    eye->Render();
    auto* counter = world.Object("Ahead").GetComponent<SeenCounter>();
    // Eye's draw counts 1 and starts the inner draw, which counts 2. There InnerDraw finds its own
    // camera current and returns, so the count stops at 2.
    EXPECT_EQ(counter->seen, 2) << "once by each camera";
    EXPECT_EQ(draw->seenAfter, eye) << "the outer camera is current again";
}

TEST_F(Callbacks, ACameraThatDrawsItselfEndlesslyIsStopped) {
    world.Object("Ahead").AddComponent<InnerDraw>()->endless = true;
    ScopedLogCapture log;
    eye->Render();
    EXPECT_TRUE(log.Contains("cameras drawn inside each other more than 8 deep"));
    // Each level counts once and then draws the same camera again. The ninth nested draw is
    // refused with the log line, which leaves 8, and as the levels return the current camera goes
    // back to null.
    EXPECT_EQ(Seen("Ahead"), 8);
    EXPECT_EQ(Camera::current(), nullptr);
}

}  // namespace
}  // namespace test
}  // namespace gw
