/*
 * Builds whole test worlds to check how AdSystem chooses and drives its ad network. A new engine
 * gets a local network made from the process-wide flags, stepping the world pumps it, and Use
 * replaces it at run time. The flags have to be set before the world is built.
 */
#include <gtest/gtest.h>

#include "platform/sdk/ad_system.h"
#include "platform/sdk/local_ad_network.h"
#include "platform/sdk/local_ad_settings.h"
#include "platform/sdk/recording_ad_network.h"
#include "support/test_world.h"

namespace gw {
namespace {

// The flags are read when an engine is made; each test puts the defaults back.
class AdSystemTest : public ::testing::Test {
  protected:
    void TearDown() override { SetLocalAdFlags({}); }
};

TEST_F(AdSystemTest, EveryEngineGetsALocalNetworkWithTheFillSetBeforehand) {
    SetLocalAdFlags({.fill = 0.0, .failWith = std::nullopt});
    test::TestWorld world(nullptr, /*withSystems=*/true);
    AdSystem* system = world.engine.system<AdSystem>();
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->localNetwork(), nullptr);
    EXPECT_EQ(system->localNetwork()->fill(), 0.0);

    SetLocalAdFlags({});
    test::TestWorld later(nullptr, true);
    EXPECT_EQ(later.engine.system<AdSystem>()->localNetwork()->fill(), 1.0);
}

TEST_F(AdSystemTest, PumpsOnUnscaledTimeSoAdsRunWhileTheGameIsPaused) {
    test::TestWorld world(nullptr, true);
    AdMediation& ads = world.engine.system<AdSystem>()->network();
    world.engine.time().timeScale = 0;
    bool loaded = false;
    auto sub = ads.events().interstitial.loaded.Subscribe(
        [&](const std::string&, const AdInfo&) { loaded = true; });
    ads.LoadInterstitial("inter");
    // 24 steps of 0.02 s make 0.48 s, short of the 0.5 s load delay, and the 25th reaches it. On
    // scaled time the clock would stand still and the ad would never load.
    world.Step(24, 0.02);
    EXPECT_FALSE(loaded);
    world.Step(1, 0.02);
    EXPECT_TRUE(loaded);
}

TEST_F(AdSystemTest, UseSwapsTheNetworkAndNullBringsBackALocalOne) {
    test::TestWorld world(nullptr, true);
    AdSystem& system = *world.engine.system<AdSystem>();
    auto fake = std::make_unique<RecordingAdNetwork>();
    // Use takes ownership, so the address is noted first for the comparison below.
    RecordingAdNetwork* recording = fake.get();
    system.Use(std::move(fake));
    EXPECT_EQ(&system.network(), recording);
    EXPECT_EQ(system.localNetwork(), nullptr);
    world.Step();  // pumping a fake is harmless

    system.Use(nullptr);
    EXPECT_NE(system.localNetwork(), nullptr);
}

}  // namespace
}  // namespace gw
