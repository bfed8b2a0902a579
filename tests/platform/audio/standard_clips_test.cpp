/*
 * Checks the synthesised standard clips by reading their samples: names, loudness, headroom, quiet
 * ends, loop joins and repeatability. The fixture makes the full set once for the suite, and most
 * checks read that shared map by name; those on duplicates and repeatability synthesise a fresh
 * set. The last two tests make clips one at a time by name, also in a mode that keeps the length
 * and leaves the samples out.
 */
#include "platform/audio/standard_clips.h"
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace gw {
namespace {

// Each name must also be one the synthesiser makes: the lookup with at() throws on an unknown one.
const std::set<std::string> kLoops = {"hydraulic", "alarm", "engine", "ambient"};

class StandardClips : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Keyed by name, so a clip made twice would be hidden here; the names test counts a fresh
        // set in a multiset instead.
        for (auto& clip : SynthesiseStandardClips()) clips_[clip->name] = clip;
    }
    static std::map<std::string, std::shared_ptr<AudioClip>> clips_;
};
std::map<std::string, std::shared_ptr<AudioClip>> StandardClips::clips_;

double Rms(const AudioClip& clip) {
    double sum = 0;
    for (int16_t s : clip.samples) sum += double(s) * s;
    // An empty clip gives 0 / 0, a NaN, which fails the loudness check.
    return std::sqrt(sum / clip.samples.size());
}

int Peak(const AudioClip& clip) {
    int peak = 0;
    for (int16_t s : clip.samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

TEST_F(StandardClips, EveryNamedClipIsMadeOnce) {
    const std::set<std::string> expected = {
        "horn0",       "horn1",     "horn2",   "horn3",        "airbrake",      "hydraulic",
        "door",        "alarm",     "success", "failure",      "buy",           "error",
        "box",         "engine",    "ambient", "engine_start", "reverse_beep",  "tyres_gravel",
        "hit_plastic", "hit_steel", "hit_car", "ambient_menu", "ambient_garage"};
    std::multiset<std::string> names;
    for (auto& clip : SynthesiseStandardClips()) names.insert(clip->name);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
    EXPECT_EQ(names.size(), expected.size()) << "no name is made twice";
}

TEST_F(StandardClips, EachIsAudibleAndNeverClips) {
    for (const auto& [name, clip] : clips_) {
        SCOPED_TRACE(name);
        ASSERT_GT(clip->sampleRate, 0);
        EXPECT_GT(clip->length(), 0.1f);
        EXPECT_LT(clip->length(), 10.0f);
        EXPECT_GT(Rms(*clip), 1000) << "clearly audible at full volume";
        // Headroom: nothing reaches full scale, where it would have been cut off.
        EXPECT_LE(Peak(*clip), int(0.9 * 32767));
        // Together with the limit above, peaks must lie from 16384 to 29490.
        EXPECT_GT(Peak(*clip), int(0.5 * 32767));
    }
}

TEST_F(StandardClips, OneShotsAndLoopsStartAndEndNearZero) {
    for (const auto& [name, clip] : clips_) {
        SCOPED_TRACE(name);
        // This is 2% of the clip's own peak: a peak of 20000 allows up to 400. A larger jump to or
        // from silence can be heard as a click.
        const int nearZero = Peak(*clip) / 50;
        EXPECT_LE(std::abs(clip->samples.front()), nearZero);
        EXPECT_LE(std::abs(clip->samples.back()), nearZero);
    }
}

TEST_F(StandardClips, LoopsJoinWithoutAStep) {
    for (const std::string& name : kLoops) {
        SCOPED_TRACE(name);
        const AudioClip& clip = *clips_.at(name);
        // The step from the last sample back to the first is no larger than a typical step
        // inside the loop.
        std::vector<int> steps;
        for (size_t i = 1; i < clip.samples.size(); ++i) {
            steps.push_back(std::abs(clip.samples[i] - clip.samples[i - 1]));
        }
        // Puts the 90th-percentile step in its sorted place without fully sorting the rest: 1001
        // samples give 1000 steps, and index 900 is read. At least one step is needed, or the
        // index would lie outside the vector.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 9 / 10, steps.end());
        const int typical = steps[steps.size() * 9 / 10];
        EXPECT_LE(std::abs(clip.samples.back() - clip.samples.front()), typical);
    }
}

TEST_F(StandardClips, FourDistinctHorns) {
    // Different horns differ in length or in pitch (zero crossings a second).
    auto crossingRate = [](const AudioClip& clip) {
        int crossings = 0;
        for (size_t i = 1; i < clip.samples.size(); ++i) {
            crossings += clip.samples[i - 1] < 0 && clip.samples[i] >= 0;
        }
        return crossings / clip.length();
    };
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b) {
            const AudioClip& x = *clips_.at("horn" + std::to_string(a));
            const AudioClip& y = *clips_.at("horn" + std::to_string(b));
            const bool lengthDiffers = std::abs(x.length() - y.length()) > 0.15f;
            // The margin is a fifth of x's rate: at 400 crossings a second, y must be below 320 or
            // above 480.
            const bool pitchDiffers =
                std::abs(crossingRate(x) - crossingRate(y)) > 0.2f * crossingRate(x);
            EXPECT_TRUE(lengthDiffers || pitchDiffers) << x.name << " vs " << y.name;
        }
    }
}

TEST_F(StandardClips, SameSoundsOnEveryStart) {
    // Compared sample for sample, so any noise in the synthesis must come out the same each time.
    for (auto& clip : SynthesiseStandardClips()) {
        EXPECT_EQ(clip->samples, clips_.at(clip->name)->samples) << clip->name;
    }
}

}  // namespace
}  // namespace gw

namespace gw {
namespace {

TEST(StandardClipByNameTest, EachNameMakesItsOwnClipAndOthersNone) {
    for (const std::string& name : StandardClipNames()) {
        auto clip = SynthesiseStandardClip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name, name);
    }
    EXPECT_EQ(SynthesiseStandardClip("trombone"), nullptr);
}

TEST(StandardClipByNameTest, TimingOnlyClipsLastAsLongAndHoldNoSound) {
    for (const std::string& name : StandardClipNames()) {
        auto full = SynthesiseStandardClip(name);
        // Works by its lifetime: made after the full clip and destroyed at the end of the pass, so
        // the next name's full clip is synthesised outside this mode.
        TimingOnlySynthesis timing;
        auto timed = SynthesiseStandardClip(name);
        EXPECT_TRUE(timed->samples.empty()) << name;
        EXPECT_FLOAT_EQ(timed->length(), full->length()) << name;
    }
    EXPECT_FALSE(TimingOnlySynthesis::active());
}

}  // namespace
}  // namespace gw
