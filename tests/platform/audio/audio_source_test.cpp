/*
 * Loads small JSON scenes into a TestWorld and checks that AudioSource components find their clips
 * by name and keep time as the world is stepped. The first test takes a one-shot and a loop
 * through playing, a natural end, a higher pitch, a zero time scale and deactivation. The second
 * expects the load itself to fail when a scene names a clip that does not exist.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

TEST(AudioSourceTest, SceneSourcesPlayClipsByNameAndKeepTimeWithoutADevice) {
    TestWorld world(nullptr, /*withSystems=*/true);
    ASSERT_TRUE(world.Load(R"({"objects": [
        {"name": "Horn", "components": [{"type": "AudioSource", "fields": {"clip": "clip:horn0"}}]},
        {"name": "Hum", "components": [{"type": "AudioSource",
            "fields": {"clip": "clip:hydraulic", "loop": true, "playOnAwake": true}}]}]})"));
    auto* horn = world.Object("Horn").GetComponent<AudioSource>();
    auto* hum = world.Object("Hum").GetComponent<AudioSource>();
    EXPECT_TRUE(hum->isPlaying());
    EXPECT_FALSE(horn->isPlaying());

    horn->Play();
    EXPECT_TRUE(horn->isPlaying());
    const float length = horn->clip->length();
    // The cast drops the fraction, so two extra steps carry the world past the end: 0.51 s gives
    // 25 + 2 steps, or 0.54 s.
    world.Step(static_cast<int>(length / 0.02f) + 2);
    EXPECT_FALSE(horn->isPlaying());
    EXPECT_TRUE(hum->isPlaying());  // loops

    // Twice the pitch, half the time; sounds go on while the game is paused.
    horn->pitch = 2;
    horn->Play();
    Time::SetTimeScale(0);
    world.Step(static_cast<int>(length / 0.04f) + 2);
    EXPECT_FALSE(horn->isPlaying());
    Time::SetTimeScale(1);

    world.Object("Hum").SetActive(false);
    EXPECT_FALSE(hum->isPlaying());
}

TEST(AudioSourceTest, UnknownClipIsALoadError) {
    TestWorld world(nullptr, true);
    EXPECT_FALSE(world.Load(R"({"objects": [{"name": "S", "components": [
        {"type": "AudioSource", "fields": {"clip": "clip:trombone"}}]}]})"));
    EXPECT_NE(world.engine.scenes().lastError().find("no such clip: trombone"), std::string::npos);
}

}  // namespace
}  // namespace gw::test
