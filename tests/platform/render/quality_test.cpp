/*
 * Tests how a chosen quality level becomes the settings in force. SetLevel records the level at
 * once; its flag decides whether costly parts such as multisampling and render scale follow
 * immediately or wait for ApplyPendingChanges. The first tests use a QualitySettings of their own,
 * while the last ones go through the free functions, which share one state for the whole process.
 */
#include "platform/render/quality.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/render/quality_level.h"

namespace gw {
namespace {

TEST(QualityLevels, RiseInCostFromLowToHigh) {
    QualityLevelSettings low = QualitySettings::Level(0), medium = QualitySettings::Level(1),
                         high = QualitySettings::Level(2);
    EXPECT_FALSE(low.shadows);
    EXPECT_TRUE(medium.shadows);
    EXPECT_TRUE(high.shadows);
    EXPECT_LT(low.renderScale, medium.renderScale);
    EXPECT_LT(medium.shadowResolution, high.shadowResolution);
    EXPECT_GT(high.msaaSamples, medium.msaaSamples);
}

TEST(QualityLevels, ApplyingExpensiveChangesAtOnceTakesTheWholeLevel) {
    QualitySettings quality;
    quality.SetLevel(0, true);
    EXPECT_EQ(quality.level(), 0);
    EXPECT_EQ(quality.active(), QualitySettings::Level(0));
    EXPECT_FALSE(quality.hasPendingChanges());
}

TEST(QualityLevels, HeldBackChangesWaitForApplyPendingChanges) {
    QualitySettings quality;  // high
    quality.SetLevel(0, false);
    EXPECT_EQ(quality.level(), 0);
    EXPECT_FALSE(quality.active().shadows);  // cheap: at once
    // The level already reads 0, yet these two still hold the values of level 2, so level() and
    // active() can differ until the pending changes are applied.
    EXPECT_EQ(quality.active().msaaSamples, QualitySettings::Level(2).msaaSamples);
    EXPECT_EQ(quality.active().renderScale, QualitySettings::Level(2).renderScale);
    EXPECT_TRUE(quality.hasPendingChanges());
    quality.ApplyPendingChanges();
    EXPECT_EQ(quality.active(), QualitySettings::Level(0));
    EXPECT_FALSE(quality.hasPendingChanges());
}

TEST(QualityLevels, ShadowsWithoutAMapYetWaitForTheExpensiveChange) {
    QualitySettings quality;
    quality.SetLevel(0, true);
    // Level 0 left a shadow resolution of 0. Turning shadows on now would mean drawing with no
    // map, so the normally cheap switch has to wait as well.
    quality.SetLevel(2, false);
    EXPECT_FALSE(quality.active().shadows);
    EXPECT_EQ(quality.active().shadowResolution, 0);
    quality.ApplyPendingChanges();
    EXPECT_TRUE(quality.active().shadows);
}

TEST(QualityLevels, OutOfRangeLevelsAreClampedAndLogged) {
    QualitySettings quality;
    // Must exist before the calls whose messages it is to catch.
    ScopedLogCapture log;
    quality.SetLevel(7, true);
    EXPECT_EQ(quality.level(), 2);
    quality.SetLevel(-1, true);
    EXPECT_EQ(quality.level(), 0);
    EXPECT_TRUE(log.Contains("Quality level 7 does not exist"));
    EXPECT_TRUE(log.Contains("Quality level -1 does not exist"));
}

// The game's one quality level, as the settings screen sets it.
class ProcessQualityLevel : public testing::Test {
  protected:
    // The state outlives each test, so it is put back to the top level and four lights. Passing
    // true also leaves no change pending for the next test.
    void TearDown() override {
        SetQualityLevel(2, true);
        SetPixelLightCount(4);
    }
};

TEST_F(ProcessQualityLevel, IsSetForTheWholeRunAndClamped) {
    SetQualityLevel(1, true);
    EXPECT_EQ(QualityLevel(), 1);
    EXPECT_EQ(ProcessQuality().active(), QualitySettings::Level(1));
    SetQualityLevel(0, false);
    EXPECT_EQ(QualityLevel(), 0);
    EXPECT_TRUE(ProcessQuality().hasPendingChanges()) << "buffers wait for a quiet moment";
    ScopedLogCapture log;
    SetQualityLevel(9, true);
    EXPECT_EQ(QualityLevel(), 2);
    // The message names both the level asked for and the one used instead.
    EXPECT_TRUE(log.Contains("Quality level 9 does not exist; using 2"));
}

TEST_F(ProcessQualityLevel, PixelLightCountIsNeverNegative) {
    SetPixelLightCount(0);
    EXPECT_EQ(PixelLightCount(), 0);
    SetPixelLightCount(-3);
    EXPECT_EQ(PixelLightCount(), 0);
}

}  // namespace
}  // namespace gw
