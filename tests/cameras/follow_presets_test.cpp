// The follow camera's fixed views per machine, written once when the level is created, and
// the distance and height sliders that write every frame and so win over them.
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "cameras/kameraacisi.h"
#include "cameras/kameravinc.h"
#include "platform/render/follow_camera.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// The machine stands at the origin facing +Z, so the camera belongs at (0, height, -distance).
// "View" is the main view (10 behind, 5 up, 10 down); `rig` lists the components under test.
std::string SceneWith(const std::string& rig, const std::string& extraObjects = "") {
    return R"({"objects": [)" + extraObjects + R"(
        {"name": "Machine"},
        {"name": "View", "tag": "MainCamera", "components": [{"type": "FollowCamera",
          "fields": {"target": "Machine", "distance": 10, "height": 5, "pitch": 10}}]},
        {"name": "Rig", "components": [)" +
           rig + "]}]}";
}

struct View {
    float height;
    float pitch;
    float distance;
};

struct PresetCase {
    const char* type;
    const char* component;  // as the scene holds it
    View view;
};

const PresetCase kPresets[] = {
    {"kameravinc", R"({"type": "kameravinc"})", {7, 12.2f, 18}},
    {"dozerkamera",
     R"({"type": "dozerkamera", "fields": {"vinc": "View"}})",
     {3.94f, 15.4f, 10.35f}},
    {"paletcamera",
     R"({"type": "paletcamera", "fields": {"vinc": "View"}})",
     {6.72f, 14.2f, 12.12f}},
};

// A scene loaded from JSON, with its main view at hand.
struct Rig {
    explicit Rig(const std::string& scene) {
        EXPECT_TRUE(world.Load(scene));
        if (GameObject* view = world.engine.FindPath("View")) {
            follow = view->GetComponent<FollowCamera>();
        }
    }
    void ExpectView(const View& view) const {
        ASSERT_NE(follow, nullptr);
        EXPECT_FLOAT_EQ(follow->height, view.height);
        EXPECT_FLOAT_EQ(follow->pitch, view.pitch);
        EXPECT_FLOAT_EQ(follow->distance, view.distance);
        // Drawn from there in the same frame.
        EXPECT_NEAR(glm::distance(follow->transform().position(),
                                  glm::vec3(0, view.height, -view.distance)),
                    0, 1e-4f);
    }

    TestWorld world;
    FollowCamera* follow = nullptr;
};

TEST(CameraRig, EachPresetWritesItsViewOnceWhenTheLevelIsCreated) {
    for (const PresetCase& c : kPresets) {
        SCOPED_TRACE(c.type);
        Rig rig(SceneWith(c.component));
        rig.world.Step();
        rig.ExpectView(c.view);

        // Nothing after creation: the camera's own numbers stay as they are set.
        rig.follow->distance = 3;
        rig.follow->height = 2;
        rig.follow->pitch = 40;
        rig.world.Step(10);
        rig.ExpectView({2, 40, 3});
    }
}

TEST(CameraRig, TheCranePresetAndTheSlidersFindTheMainViewAmongFollowCameras) {
    const std::string top = R"({"name": "Top", "components": [{"type": "FollowCamera",
        "fields": {"target": "Machine", "distance": 3, "height": 15, "pitch": 70}}]},)";
    Rig rig(SceneWith(R"({"type": "kameravinc"}, {"type": "kameraacisi"})", top));
    rig.world.Step();
    EXPECT_EQ(rig.world.Object("Rig").GetComponent<kameravinc>()->vinc.get(), rig.follow);
    EXPECT_EQ(rig.world.Object("Rig").GetComponent<kameraacisi>()->kamera.get(), rig.follow);
    const auto* other = rig.world.Object("Top").GetComponent<FollowCamera>();
    EXPECT_FLOAT_EQ(other->distance, 3);
    EXPECT_FLOAT_EQ(other->height, 15);
    EXPECT_FLOAT_EQ(other->pitch, 70);
}

// The sliders write every frame, the presets once before the first: whichever comes first in
// the scene, the slider's number is the one drawn from the first frame on.
TEST(CameraRig, TheSlidersWinOverAPresetFromTheFirstFrame) {
    const std::string distanceSlider = R"({"type": "kameraacisi"})";
    const std::string heightSlider = R"({"type": "kamerayuksek"})";
    for (const PresetCase& c : kPresets) {
        for (bool sliderFirst : {true, false}) {
            for (bool withHeight : {false, true}) {
                SCOPED_TRACE(std::string(c.type) + (sliderFirst ? ", slider first" : "") +
                             (withHeight ? ", with the height slider" : ""));
                const std::string sliders =
                    distanceSlider + (withHeight ? ", " + heightSlider : "");
                Rig rig(SceneWith(sliderFirst ? sliders + ", " + c.component
                                              : std::string(c.component) + ", " + sliders));
                const View expected{withHeight ? 6.38f : c.view.height, c.view.pitch, 12.72f};
                rig.world.Step();
                rig.ExpectView(expected);
                rig.world.Step(5);
                rig.ExpectView(expected);
            }
        }
    }
}

TEST(CameraRig, ASliderMovedBeforeAFrameReachesTheCameraOnThatFrame) {
    Rig rig(SceneWith(R"({"type": "kameraacisi"}, {"type": "kamerayuksek"})"));
    rig.world.Call("Rig", "kameraacisi", "setvolume", 20.0f);
    rig.world.Call("Rig", "kamerayuksek", "setvolume", 9.0f);
    EXPECT_FLOAT_EQ(rig.follow->distance, 10) << "only the stored value changes";
    EXPECT_FLOAT_EQ(rig.follow->height, 5);
    rig.world.Step();
    rig.ExpectView({9, 10, 20});

    rig.world.Call("Rig", "kameraacisi", "setvolume", 15.0f);
    rig.world.Call("Rig", "kamerayuksek", "setvolume", 3.0f);
    EXPECT_FLOAT_EQ(rig.follow->distance, 20);
    rig.world.Step();
    rig.ExpectView({3, 10, 15});
}

TEST(CameraRig, TheDistanceSlidersSecondValueChangesNothingThePlayerSees) {
    Rig rig(SceneWith(R"({"type": "kameraacisi"})"));
    rig.world.Step();
    const glm::vec3 position = rig.follow->transform().position();
    rig.world.Call("Rig", "kameraacisi", "setyukske", 2.0f);
    rig.world.Step(3);
    EXPECT_FLOAT_EQ(rig.world.Object("Rig").GetComponent<kameraacisi>()->yuksek, 2);
    rig.ExpectView({5, 10, 12.72f});
    EXPECT_EQ(rig.follow->transform().position(), position);
}

TEST(CameraRig, WithoutAFollowCameraEveryComponentDoesNothing) {
    const std::string all = R"({"type": "kameravinc"}, {"type": "dozerkamera"},
        {"type": "paletcamera"}, {"type": "kameraacisi"}, {"type": "kamerayuksek"})";
    {
        Rig rig(R"({"objects": [{"name": "Rig", "components": [)" + all + "]}]}");
        rig.world.Step();
        rig.world.Call("Rig", "kameraacisi", "setvolume", 20.0f);
        rig.world.Call("Rig", "kamerayuksek", "setvolume", 9.0f);
        rig.world.Step();
        EXPECT_FALSE(rig.world.Object("Rig").GetComponent<kameraacisi>()->kamera);
    }
    {
        // The dozer's and the pallet carrier's presets look nothing up: a scene that names
        // no camera for them keeps the one it has as it is.
        Rig rig(SceneWith(R"({"type": "dozerkamera"}, {"type": "paletcamera"})"));
        rig.world.Step();
        rig.ExpectView({5, 10, 10});
    }
    {
        // A camera gone during the level leaves the sliders with nothing to write.
        Rig rig(SceneWith(all));
        rig.world.Step();
        rig.world.engine.Destroy(&rig.world.Object("View"));
        rig.world.Step(2);
        rig.world.Call("Rig", "kameraacisi", "setvolume", 20.0f);
        rig.world.Step();
        EXPECT_FALSE(rig.world.Object("Rig").GetComponent<kameraacisi>()->kamera);
    }
}

}  // namespace
}  // namespace gw::test
