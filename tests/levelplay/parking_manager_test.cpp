// The parking manager: the countdown in place, the success check and what it awards, the
// best time and unlock rules, the level clock and its failure.

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level_world.h"
#include "levelplay/parking_manager.h"
#include "platform/render/material.h"

namespace gw::test {
namespace {

// From the first frame in place to the success check: 4 s of frames of 0.02 s.
constexpr int kFramesToSuccess = 4 * kFramesPerSecond;

// The time limit is set before Begin because the manager decides about the clock panel when it
// starts, in the first frame. The sound source is not part of the scene's manager: it has to be
// added at the start, on the manager's own object, with no spatial blend so that distance does not
// change its loudness.
TEST(ParkingManagerTest, CreationShowsTheClockOnlyWithATimeLimitAndAddsAQuietSource) {
    for (bool timeLimit : {false, true}) {
        SCOPED_TRACE(timeLimit ? "time limit" : "no time limit");
        LevelWorld level;
        level.manager().timeLimit = timeLimit;
        level.Begin();
        EXPECT_EQ(level.Active("Canvas/Clock"), timeLimit);
        // Both kinds of level have a time to show on the finish panel.
        EXPECT_TRUE(level.Active("Canvas/FinishMenu/Best"));
        EXPECT_TRUE(level.Active("Canvas/FinishMenu/Current"));
        EXPECT_EQ(level.TextOf("Canvas/Countdown/Digits"), "3");
        AudioSource* own = level.manager().As.get();
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(&own->gameObject(), &level.world.Object("Manager"));
        EXPECT_EQ(own->spatialBlend, 0);
        EXPECT_FALSE(own->loop);
        EXPECT_FALSE(own->playOnAwake);
        EXPECT_FALSE(own->isPlaying());
    }
}

TEST(ParkingManagerTest, CountsDownThreeTwoOneZeroAndSucceedsFourSecondsAfterArriving) {
    LevelWorld level;
    level.Begin();
    level.Park();
    std::vector<std::string> shown;
    // Runs 4 * 50 = 200 frames and notes the digits only when they change, so the list gives the
    // order of the numbers and would show a number that was skipped or came back.
    for (int frame = 0; frame < kFramesToSuccess; ++frame) {
        level.RunFrames(1);
        const std::string digits = level.TextOf("Canvas/Countdown/Digits");
        if (shown.empty() || shown.back() != digits) shown.push_back(digits);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    // After 200 frames the countdown still stands at 0 with the manager in place but not finished.
    // The success check comes in frame 201, which is why other tests run kFramesToSuccess + 1
    // frames to reach the finish.
    EXPECT_TRUE(level.manager().isFinish);
    EXPECT_TRUE(level.Active("Canvas/Countdown"));
    EXPECT_TRUE(level.Active("Canvas/Countdown/Digits"));
    EXPECT_FALSE(level.manager().FinisheD);

    level.RunFrames(1);
    EXPECT_TRUE(level.manager().FinisheD);
    EXPECT_TRUE(level.manager().Score);
    EXPECT_TRUE(level.Active("Canvas/FinishMenu"));
    EXPECT_FALSE(level.Active("Canvas/Countdown"));
    EXPECT_FALSE(level.Active("Canvas/Countdown/Digits"));
    EXPECT_FALSE(level.Active("Canvas/Controller"));
}

TEST(ParkingManagerTest, MarkingIsGreenWhileInPlaceAndWhiteOtherwise) {
    LevelWorld level;
    auto material = std::make_shared<Material>();
    // Half-transparent red is neither of the two marking colours, so the white seen after the
    // first frame must have been written by the manager, alpha included.
    material->color = {1, 0, 0, 0.5f};
    // The material is shared with the renderer and not copied, so the test can read the colour
    // through its own pointer. It has to be in place before the manager starts.
    level.world.Object("Place").GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    level.Begin();
    EXPECT_EQ(material->color, glm::vec4(1, 1, 1, 1));
    level.Park();
    level.RunFrames(1);
    EXPECT_EQ(material->color, glm::vec4(0, 1, 0, 1));
    level.LeaveCorner();
    level.RunFrames(1);
    EXPECT_EQ(material->color, glm::vec4(1, 1, 1, 1));
}

// The scene's own renderer has no material, and the colour change in each parked frame must cope
// with that up to the finish.
TEST(ParkingManagerTest, MarkingWithoutAMaterialIsSkipped) {
    LevelWorld level;
    level.Begin();
    level.Park();
    level.RunFrames(kFramesToSuccess + 1);
    EXPECT_TRUE(level.manager().FinisheD);
}

TEST(ParkingManagerTest, CountdownPanelStaysHiddenWhenTheLevelSaysSo) {
    LevelWorld level;
    // The flag governs the panel alone. The countdown behind it runs on, so the level still
    // finishes in the same frame as with the panel shown.
    level.manager().canLoadinnn = false;
    level.Begin();
    level.Park();
    level.RunFrames(kFramesToSuccess + 1);
    EXPECT_FALSE(level.Active("Canvas/Countdown"));
    EXPECT_TRUE(level.manager().FinisheD);
}

TEST(ParkingManagerTest, LeavingForOneFrameRestartsTheCountdown) {
    LevelWorld level;
    level.Begin();
    level.Park();
    // 3.9 s are 195 frames, six short of the success check, so the digits already show 0 while the
    // check is still waiting.
    level.RunSeconds(3.9);
    EXPECT_EQ(level.TextOf("Canvas/Countdown/Digits"), "0");

    level.LeaveCorner();
    level.RunFrames(1);
    EXPECT_FALSE(level.manager().isFinish);
    // The waiting check must be cancelled, not just the digits reset. If it survived, it would
    // fire about five frames into the second stay.
    EXPECT_FALSE(level.manager().successCheckPending());
    EXPECT_EQ(level.TextOf("Canvas/Countdown/Digits"), "3");
    EXPECT_FALSE(level.Active("Canvas/Countdown"));
    EXPECT_TRUE(level.Active("Canvas/Countdown/Digits"));  // the label's own object stays

    level.Park();
    level.RunFrames(1);
    EXPECT_EQ(level.TextOf("Canvas/Countdown/Digits"), "3");
    // With the single frame above this makes 200 frames of the second stay, one less than the
    // check needs. The next frame finishes the level, and the win is counted once.
    level.RunFrames(kFramesToSuccess - 1);
    EXPECT_FALSE(level.manager().FinisheD) << "the first stay must not count";
    level.RunFrames(1);
    EXPECT_TRUE(level.manager().FinisheD);
    EXPECT_EQ(level.Int("TotalPassed"), 1);
}

// One row of the award table: the hits the level ended with and what the finish must show, play
// and store for them.
struct AwardCase {
    int collisions;
    int coins;  // the default award
    const char* awardText;
    const char* starDisplay;  // null: none
    int storedStars;          // "Star2" afterwards; it held 3 before
    const char* sound;
};

// Each hit costs one coin and one star: 3 minus the hits gives 3, 2, 1 and 0. The same number is
// added to the coins and to the experience. With three hits the level still counts as passed, but
// it plays the failure sound and shows no star.
TEST(ParkingManagerTest, AwardsFollowTheCollisionCount) {
    const AwardCase cases[] = {
        {0, 3, "3", "Canvas/FinishMenu/Star3", 3, "success"},
        {1, 2, "2", "Canvas/FinishMenu/Star2", 2, "success"},
        {2, 1, "1", "Canvas/FinishMenu/Star1", 1, "success"},
        {3, 0, "0", nullptr, 3, "failure"},
    };
    for (const AwardCase& c : cases) {
        SCOPED_TRACE("collisions: " + std::to_string(c.collisions));
        LevelWorld level;
        level.prefs.SetInt("TruckLevelID", 2);
        level.prefs.SetInt("TruckLevelNum", 5);
        level.prefs.SetInt("Coins", 1400);
        level.prefs.SetInt("LevelXP", 1);
        // Three stars are stored beforehand to show that a result replaces them even when it is
        // lower: one hit leaves 2. With three hits nothing is written, so the old 3 stays.
        level.prefs.SetInt("Star2", 3);
        level.manager().CollisionCount = c.collisions;
        level.Begin();
        level.Park();
        level.RunFrames(kFramesToSuccess + 1);

        EXPECT_EQ(level.Int("Coins"), 1400 + c.coins);
        EXPECT_EQ(level.Int("LevelXP"), 1 + c.coins);
        EXPECT_EQ(level.TextOf("Canvas/FinishMenu/Award"), c.awardText);
        for (const char* star :
             {"Canvas/FinishMenu/Star1", "Canvas/FinishMenu/Star2", "Canvas/FinishMenu/Star3"}) {
            // The null check comes first because building a std::string from a null pointer is not
            // allowed. In the row without stars, all three displays must therefore be hidden.
            EXPECT_EQ(level.Active(star), c.starDisplay && std::string(star) == c.starDisplay)
                << star;
        }
        EXPECT_EQ(level.Int("Star2"), c.storedStars);
        ASSERT_TRUE(level.manager().As);
        EXPECT_EQ(level.manager().As->clip.name, c.sound);
        EXPECT_TRUE(level.manager().As->isPlaying());
        EXPECT_TRUE(level.PlayerFrozen());
        // No clock: the time the level took, 4 s in place after the first frame.
        EXPECT_EQ(level.TextOf("Canvas/FinishMenu/Best"), "Best Time : 00:04");
        EXPECT_EQ(level.TextOf("Canvas/FinishMenu/Current"), "Time : 00:04");
        EXPECT_EQ(level.Int("TotalPassed"), 1);
    }
}

// Level numbers count from zero while the stored highest number counts the open levels, so the
// newest level is the highest minus one. With 5 open, winning level 4 opens the sixth, and winning
// level 3 changes nothing but the total of wins. At INT_MAX no higher number exists, so the stored
// value stays and must not wrap round.
TEST(ParkingManagerTest, OnlyTheFirstSuccessOfTheNewestLevelUnlocksTheNext) {
    struct Case {
        const char* name;
        int level, highest;
        int highestAfter, passedLevelsAfter;
    };
    const Case cases[] = {
        {"replay of level 3", 3, 5, 5, 0},
        {"completion of level 4", 4, 5, 6, 1},
        {"first level on a fresh store", 0, 1, 2, 1},
        {"the last number there is", INT_MAX, INT_MAX, INT_MAX, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld level;
        level.prefs.SetInt("TruckLevelID", c.level);
        level.prefs.SetInt("TruckLevelNum", c.highest);
        level.Begin();
        level.Park();
        level.RunFrames(kFramesToSuccess + 1);
        EXPECT_EQ(level.Int("TotalPassed"), 1);
        EXPECT_EQ(level.Int("TruckLevelNum"), c.highestAfter);
        EXPECT_EQ(level.Int("PassedLevels"), c.passedLevelsAfter);
        // Winning leaves the level to play as it was; moving on to the next level is a separate
        // step.
        EXPECT_EQ(level.Int("TruckLevelID"), c.level);
    }
}

// Level 7 to be played, with the best time of an earlier play stored when `stored`.
void PlayLevel7(LevelWorld& level, bool stored, float storedMinutes, float storedSeconds) {
    level.prefs.SetInt("TruckLevelID", 7);
    // Without a stored time the keys are left absent, which is not the same as storing zero
    // minutes and zero seconds.
    if (stored) {
        level.prefs.SetFloat("TruckMinutes7", storedMinutes);
        level.prefs.SetFloat("TruckSeconds7", storedSeconds);
    }
}

void ExpectBestTimeOfLevel7(LevelWorld& level, float minutes, float seconds, const char* text) {
    EXPECT_FLOAT_EQ(level.prefs.GetFloat("TruckMinutes7"), minutes);
    // The seconds come from many steps of 0.02 s added or taken away in floating point, so they
    // are compared with a tolerance. The minutes are whole numbers and compare directly.
    EXPECT_NEAR(level.prefs.GetFloat("TruckSeconds7"), seconds, 1e-3);
    EXPECT_EQ(level.TextOf("Canvas/FinishMenu/Best"), text);
}

// With a clock, more time left is better. Minutes decide first: 2:00 beats 1:50.5 although it has
// fewer seconds, and 1:10.5 beats 0:50. The texts cut off the fraction, so 30.5 s is shown as 30.
TEST(ParkingManagerTest, BestTimeKeepsTheMostTimeLeftComparingMinutesFirst) {
    struct Case {
        const char* name;
        bool stored;
        float storedMinutes, storedSeconds;
        float minutes, seconds;  // the clock at the success
        float bestMinutes, bestSeconds;
        const char* bestText;
    };
    const Case cases[] = {
        {"nothing stored", false, 0, 0, 1, 12.5f, 1, 12.5f, "Best Time : 01:12"},
        {"same minute, more seconds", true, 1, 20, 1, 30.5f, 1, 30.5f, "Best Time : 01:30"},
        {"same minute, fewer seconds", true, 1, 40, 1, 30.5f, 1, 40, "Best Time : 01:40"},
        {"fewer minutes", true, 2, 0, 1, 50.5f, 2, 0, "Best Time : 02:00"},
        {"more minutes, fewer seconds", true, 0, 50, 1, 10.5f, 1, 10.5f, "Best Time : 01:10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld level;
        PlayLevel7(level, c.stored, c.storedMinutes, c.storedSeconds);
        level.manager().timeLimit = true;
        level.Begin();
        // Set after the first frame's clock step, so the success finds them less 4 s.
        level.manager().minutes = c.minutes;
        // The success comes after 201 frames of 0.02 s, which is 4.02 s. For 12.5 the clock is set
        // to 16.52 and stands at 12.5 when the level is won. The largest value is 54.52, and no
        // case runs through a minute's turn on the way.
        level.manager().seconds = c.seconds + 4.02f;
        level.Park();
        level.RunFrames(kFramesToSuccess + 1);
        ExpectBestTimeOfLevel7(level, c.bestMinutes, c.bestSeconds, c.bestText);
    }
}

// Without a clock the best is the quickest finish: the time taken replaces a slower one, and
// the clock's unused starting value that older versions kept there.
TEST(ParkingManagerTest, WithoutAClockTheBestTimeIsTheQuickestFinish) {
    struct Case {
        const char* name;
        bool stored;
        float storedMinutes, storedSeconds;
        float bestMinutes, bestSeconds;
        const char* bestText;
    };
    // The level takes 6.04 s: a frame, 2 s of driving, then 4 s and a frame in place.
    const Case cases[] = {
        {"nothing stored", false, 0, 0, 0, 6.04f, "Best Time : 00:06"},
        {"a slower finish stored", true, 1, 3, 0, 6.04f, "Best Time : 00:06"},
        {"the clock's starting value stored", true, 0, 59, 0, 6.04f, "Best Time : 00:06"},
        {"a quicker finish stored", true, 0, 5, 0, 5, "Best Time : 00:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld level;
        // The old time goes into the store before the first frame, as it would be there from an
        // earlier play.
        PlayLevel7(level, c.stored, c.storedMinutes, c.storedSeconds);
        level.Begin();
        level.RunSeconds(2);
        level.Park();
        level.RunFrames(kFramesToSuccess + 1);
        ASSERT_TRUE(level.manager().FinisheD);
        ExpectBestTimeOfLevel7(level, c.bestMinutes, c.bestSeconds, c.bestText);
        // The current time is that of this play, even in the row where a quicker stored time
        // remains the best.
        EXPECT_EQ(level.TextOf("Canvas/FinishMenu/Current"), "Time : 00:06");
    }
}

// Both texts are read without running a frame, so they depend on the store and the manager's
// fields alone. Minutes and seconds are padded to two digits and the fraction is cut: 7.4 s
// becomes 07. A level with a clock labels its time "Current Time", one without says "Time".
TEST(ParkingManagerTest, BestTimeTextOfALevelNeverPlayedIsZero) {
    LevelWorld level;
    level.prefs.SetInt("TruckLevelID", 10);
    EXPECT_EQ(level.manager().ReadBestTime(), "Best Time : 00:00");
    level.prefs.SetFloat("TruckMinutes10", 3);
    level.prefs.SetFloat("TruckSeconds10", 7.4f);
    EXPECT_EQ(level.manager().ReadBestTime(), "Best Time : 03:07");
    level.manager().timeLimit = true;
    level.manager().minutes = 12;
    level.manager().seconds = 5;
    EXPECT_EQ(level.manager().ReadCurrentTIme(), "Current Time : 12:05");
}

TEST(ParkingManagerTest, ClockShowsOneMinuteThenFiftyEightAtTheBoundary) {
    LevelWorld level;
    level.manager().timeLimit = true;
    // There is no Begin here because the first frame of the loop both starts the manager and takes
    // the clock's first step, from 0.03 to 0.01.
    level.manager().minutes = 1;
    level.manager().seconds = 0.03f;
    std::vector<std::string> shown;
    for (int frame = 0; frame < 4; ++frame) {
        level.RunFrames(1);
        shown.push_back(level.TextOf("Canvas/Clock/Digits"));
    }
    // 0.01 s, then 0.01 s below zero, then the minute turns without a redraw.
    EXPECT_EQ(shown, (std::vector<std::string>{"01:00", "01:00", "01:00", "00:58"}));
    EXPECT_EQ(level.manager().minutes, 0);
    // The turn sets the seconds to 59, not 60, and drops the small remainder below zero. One more
    // frame gives 59 - 0.02 = 58.98, so the display goes from 01:00 straight to 00:58.
    EXPECT_NEAR(level.manager().seconds, 58.98f, 1e-4f);
}

// The clock and the time played stand still while the help is open, and go on after it.
TEST(ParkingManagerTest, TheOpenHelpHoldsTheClockAndTheTimePlayed) {
    for (const bool help : {false, true}) {
        SCOPED_TRACE(help ? "help open" : "help closed");
        LevelWorld level;
        level.manager().timeLimit = true;
        level.manager().minutes = 1;
        level.manager().seconds = 30;
        // The first frame takes 0.02 s off the clock, hence 29.98. With the help closed, 2 s more
        // give 27.98; with it open the clock stays at 29.98 until the help closes.
        level.Begin();
        level.world.Object("Canvas/Helper").SetActive(help);
        // The time played has already begun to count in the first frame, so only its growth from
        // here on is compared.
        const float played = level.manager().playedSeconds;
        level.RunSeconds(2);
        EXPECT_NEAR(level.manager().seconds, help ? 29.98f : 27.98f, 1e-3);
        EXPECT_NEAR(level.manager().playedSeconds - played, help ? 0 : 2, 1e-3);
        level.world.Object("Canvas/Helper").SetActive(false);
        level.RunSeconds(1);
        // One second after the help has closed both runs have lost exactly that second: the time
        // spent in the help is not made up for afterwards.
        EXPECT_NEAR(level.manager().seconds, help ? 28.98f : 26.98f, 1e-3);
    }
}

TEST(ParkingManagerTest, ClockAtZeroFailsTheLevelButLeavesTheVehicleFree) {
    LevelWorld level;
    level.manager().timeLimit = true;
    level.manager().minutes = 0;
    level.manager().seconds = 0.5f;
    // 0.5 s last 25 frames, so these 30 frames pass zero with a few to spare.
    level.RunSeconds(0.6);

    ParkingManager& manager = level.manager();
    // The manager switches itself off on failure, which ends its frame updates. That is why the
    // count of failures below stays at one when the game runs on.
    EXPECT_FALSE(manager.enabled());
    EXPECT_TRUE(level.Active("Canvas/FailedMenu"));
    EXPECT_FALSE(level.Active("Canvas/Countdown"));
    EXPECT_FALSE(level.Active("Canvas/Countdown/Digits"));
    // Unlike a win, running out of time leaves the controls on the screen and the vehicle's body
    // movable.
    EXPECT_TRUE(level.Active("Canvas/Controller"));
    EXPECT_FALSE(level.PlayerFrozen());
    EXPECT_EQ(level.TextOf("Canvas/Clock/Digits"), "00:00");
    EXPECT_EQ(level.Int("TotalFailed"), 1);
    ASSERT_TRUE(manager.As);
    EXPECT_EQ(manager.As->clip.name, "failure");
    EXPECT_TRUE(manager.As->isPlaying());

    level.RunSeconds(2);
    EXPECT_EQ(level.Int("TotalFailed"), 1) << "a failed clock runs no more";
}

TEST(ParkingManagerTest, ClockStartingAtZeroFailsInTheFirstFrame) {
    LevelWorld level;
    level.manager().timeLimit = true;
    // Only the seconds are set. The minutes keep their default, so the test also relies on that
    // default being zero.
    level.manager().seconds = 0;
    level.Begin();
    EXPECT_EQ(level.Int("TotalFailed"), 1);
    EXPECT_EQ(level.TextOf("Canvas/Clock/Digits"), "00:00");
}

// Whichever comes first, the clock's zero or the success check, ends the level alone.
TEST(ParkingManagerTest, ClockAndSuccessCheckNeverBothEndTheLevel) {
    struct Case {
        float secondsLeftAfterTwoParked;
        const char* clockThen;
        bool fails;
    };
    const Case cases[] = {
        {1.5f, "00:01", true},   // zero 1.5 s later, before the check is due
        {5.5f, "00:05", false},  // the check is due 2 s later and wins; the clock stops
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clockThen);
        LevelWorld level;
        level.manager().timeLimit = true;
        level.Begin();
        // Two seconds are added for the time spent parked before the first look at the clock: 3.5
        // s leave 1.5 s, shown as 00:01, and 7.5 s leave 5.5 s, shown as 00:05.
        level.manager().seconds = c.secondsLeftAfterTwoParked + 2;
        level.Park();
        level.RunSeconds(2);
        EXPECT_EQ(level.TextOf("Canvas/Clock/Digits"), c.clockThen);

        // Six more seconds go past both the clock's zero and the success check, so an ending that
        // should have been called off would show up in the counts below.
        level.RunSeconds(6);
        ParkingManager& manager = level.manager();
        EXPECT_EQ(level.Active("Canvas/FailedMenu"), c.fails);
        EXPECT_EQ(level.Int("TotalFailed"), c.fails ? 1 : 0);
        EXPECT_EQ(level.Active("Canvas/FinishMenu"), !c.fails);
        EXPECT_EQ(manager.FinisheD, !c.fails);
        EXPECT_EQ(manager.Score, !c.fails);
        EXPECT_EQ(level.Int("TotalPassed"), c.fails ? 0 : 1);
        EXPECT_EQ(level.Int("Coins"), c.fails ? 0 : 3);
        if (!c.fails) {
            // The check falls 4.02 s after parking, which is 2.02 s after the first look. The
            // clock must then stand still at 5.5 - 2.02 = 3.48 s for the remaining frames, and the
            // panel shows 00:03.
            EXPECT_NEAR(manager.seconds, c.secondsLeftAfterTwoParked - 2.02f, 1e-3f);
            EXPECT_EQ(level.TextOf("Canvas/FinishMenu/Current"), "Current Time : 00:03");
        }
    }
}

TEST(ParkingManagerTest, ExtraTimeSetsTheClockToThreeThirtySevenSecondsLater) {
    LevelWorld level;
    ParkingManager& manager = level.manager();
    manager.timeLimit = true;
    manager.minutes = 5;
    manager.seconds = 0.9f;
    level.Begin();
    EXPECT_EQ(level.TextOf("Canvas/Clock/Digits"), "05:00");

    // The clock runs on during the seven seconds of waiting, and the new time is set, not added to
    // what is left.
    manager.timerx();
    // Stops one frame before the 350th. The start at 5:00.9 lets the minute turn to 4 within the
    // first second, so the 3 that follows can only come from the extra time.
    level.RunFrames(7 * kFramesPerSecond - 1);
    EXPECT_EQ(manager.minutes, 4);
    level.RunFrames(1);
    EXPECT_EQ(manager.minutes, 3);
    // The value is exactly 30 because the time is set after that frame's clock step. The next
    // frame takes 0.02 s off, and 29.98 is shown as 29.
    EXPECT_EQ(manager.seconds, 30);
    level.RunFrames(1);
    EXPECT_EQ(level.TextOf("Canvas/Clock/Digits"), "03:29");
}

TEST(ParkingManagerTest, ExtraTimeButtonAsksForARewardedAd) {
    LevelWorld level;
    level.Begin();
    // The unit must be the scene's RewardUnitId. The recording network then counts the request,
    // and nothing is really shown.
    level.ads->SetRewardedAdReady("reward", true);
    level.manager().timer();
    EXPECT_EQ(level.ads->CountCalls("ShowRewardedAd"), 1);
}

TEST(ParkingManagerTest, NextLevelButtonRaisesOnlyTheLevelToPlay) {
    struct Case {
        int level, levelAfter;
    };
    // A damaged store's negative level is mended to the first level.
    for (const Case& c : {Case{2, 3}, Case{-5, 0}}) {
        SCOPED_TRACE(c.level);
        LevelWorld level;
        level.prefs.SetInt("TruckLevelID", c.level);
        level.prefs.SetInt("TruckLevelNum", 5);
        level.Begin();
        // The hit count serves as a mark: a manager from a freshly loaded scene has it at zero.
        // The load happens in the next frame, not inside the call, so the store is checked first.
        level.manager().CollisionCount = 2;
        level.manager().levelbasarili();
        EXPECT_EQ(level.Int("TruckLevelID"), c.levelAfter);
        EXPECT_EQ(level.Int("TruckLevelNum"), 5);
        level.RunFrames(1);
        EXPECT_EQ(level.manager().CollisionCount, 0) << "the level scene was reloaded";
    }
}

TEST(ParkingManagerTest, FinishButtonOpensTheFinishPanel) {
    LevelWorld level;
    level.Begin();
    level.Park();
    // A single frame in place opens the countdown, so the button is pressed while the countdown is
    // running and has to hide the panel and its digits.
    level.RunFrames(1);
    level.manager().finishx();
    EXPECT_TRUE(level.Active("Canvas/FinishMenu"));
    EXPECT_FALSE(level.Active("Canvas/Countdown"));
    EXPECT_FALSE(level.Active("Canvas/Countdown/Digits"));
}

// A win without hits adds 3, which would take the coins two past the largest int and the
// experience one past it. The sums must stop there, since signed overflow is undefined. The level
// to play is not stored and so counts as level 0; with one level open it is the newest, which
// brings the count of passed levels into the test too.
TEST(ParkingManagerTest, SumsStopAtTheLargestNumber) {
    LevelWorld level;
    level.prefs.SetInt("Coins", INT_MAX - 1);
    level.prefs.SetInt("LevelXP", INT_MAX - 2);
    level.prefs.SetInt("TotalPassed", INT_MAX);
    level.prefs.SetInt("PassedLevels", INT_MAX);
    level.prefs.SetInt("TruckLevelNum", 1);
    level.Begin();
    level.Park();
    level.RunFrames(kFramesToSuccess + 1);
    EXPECT_EQ(level.Int("Coins"), INT_MAX);
    EXPECT_EQ(level.Int("LevelXP"), INT_MAX);
    EXPECT_EQ(level.Int("TotalPassed"), INT_MAX);
    EXPECT_EQ(level.Int("PassedLevels"), INT_MAX);
    EXPECT_EQ(level.Int("TruckLevelNum"), 2);
}

// The awards cover 0 to 3 hits. Outside that range no stars, best time, award text or sound may
// appear, unlike with 3 hits, where the text is 0 and the failure sound plays. The extreme values
// would expose a table read or a subtraction done before the range is checked. The win itself is
// still counted and the panel opens.
TEST(ParkingManagerTest, CollisionCountOutsideTheTableAwardsNothingButStillFinishes) {
    for (int count : {-1, 4, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(count);
        LevelWorld level;
        level.prefs.SetInt("Coins", 1400);
        level.manager().CollisionCount = count;
        level.Begin();
        level.Park();
        level.RunFrames(kFramesToSuccess + 1);
        EXPECT_TRUE(level.manager().FinisheD);
        EXPECT_EQ(level.Int("Coins"), 1400);
        EXPECT_EQ(level.Int("LevelXP"), 0);
        // The keys end in 0 because no level to play is stored.
        EXPECT_FALSE(level.prefs.HasKey("Star0"));
        EXPECT_FALSE(level.prefs.HasKey("TruckSeconds0"));
        EXPECT_EQ(level.TextOf("Canvas/FinishMenu/Award"), "");
        EXPECT_FALSE(level.manager().As->isPlaying());
        EXPECT_EQ(level.Int("TotalPassed"), 1);
        EXPECT_TRUE(level.Active("Canvas/FinishMenu"));
    }
}

TEST(ParkingManagerTest, ManagerWithoutAnyReferenceRunsItsLevel) {
    // The store is declared before the world that points to it, so it is destroyed after it.
    MemoryPrefs prefs;
    TestWorld world(&prefs, /*withSystems=*/true);
    ASSERT_TRUE(world.Load(R"({"objects": [{"name": "Manager", "tag": "Manager",
        "components": [{"type": "ParkingManager", "fields": {"timeLimit": true}}]}]})"));
    auto* manager = world.Object("Manager").GetComponent<ParkingManager>();
    world.Step();
    // With no volumes in the scene the six flags they would report are set by hand. The world has
    // already taken its first frame, so the manager has started and its start cannot reset them.
    manager->t0 = manager->t1 = manager->t2 = manager->t3 = manager->tFront = manager->tBack = true;
    world.Step(kFramesToSuccess + 1);
    EXPECT_TRUE(manager->FinisheD);
    EXPECT_EQ(prefs.GetInt("Coins"), 3);
    // The remaining calls act on panels, ads and labels that this scene does not have, and must
    // pass over them. The failure is still counted in the store.
    manager->finishx();
    manager->timer();
    manager->TimeFailed();
    EXPECT_EQ(prefs.GetInt("TotalFailed"), 1);
}

}  // namespace
}  // namespace gw::test
