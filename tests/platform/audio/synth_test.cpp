#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gw {
namespace {

constexpr int kRate = 8000;

// Upward zero crossings in one second of the oscillator: its frequency.
int CrossingsPerSecond(Waveform wave, float frequency) {
    Oscillator osc(wave, kRate);
    int crossings = 0;
    float previous = osc.Next(frequency);
    for (int i = 1; i < kRate; ++i) {
        const float v = osc.Next(frequency);
        if (previous < 0 && v >= 0) ++crossings;
        previous = v;
    }
    return crossings;
}

TEST(Synth, OscillatorsRunAtTheirFrequencyWithinFullScale) {
    for (Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Saw}) {
        EXPECT_NEAR(CrossingsPerSecond(wave, 440), 440, 1) << static_cast<int>(wave);
        Oscillator osc(wave, kRate);
        for (int i = 0; i < kRate; ++i) ASSERT_LE(std::abs(osc.Next(1234)), 1.1f);
    }
}

TEST(Synth, NoiseIsRepeatableAndCentred) {
    NoiseSource a(5), b(5), c(6);
    double sum = 0;
    bool differs = false;
    for (int i = 0; i < 10000; ++i) {
        const float v = a.Next();
        ASSERT_EQ(v, b.Next());
        ASSERT_GE(v, -1.0f);
        ASSERT_LT(v, 1.0f);
        differs |= v != c.Next();
        sum += v;
    }
    EXPECT_TRUE(differs) << "another seed gives other noise";
    EXPECT_NEAR(sum / 10000, 0.0, 0.02);
}

TEST(Synth, EnvelopeSegments) {
    const Envelope env{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        float t, hold, level;
    };
    const Case cases[] = {
        {-0.1f, 1, 0},
        {0, 1, 0},
        {0.05f, 1, 0.5f},
        {0.1f, 1, 1},
        {0.15f, 1, 0.75f},
        {0.5f, 1, 0.5f},
        {1.1f, 1, 0.25f},
        {1.2f, 1, 0},
        {5, 1, 0},
        // Released during the attack: falls from the level reached, no jump up to sustain.
        {0.05f, 0.05f, 0.5f},
        {0.15f, 0.05f, 0.25f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(env.At(c.t, c.hold), c.level, 1e-5) << "t=" << c.t << " hold=" << c.hold;
    }
}

TEST(Synth, SweepGlidesExponentiallyAndHolds) {
    const Sweep up{100, 400, 1};
    EXPECT_FLOAT_EQ(up.At(0), 100);
    EXPECT_NEAR(up.At(0.5f), 200, 1e-3) << "half the time, half the interval (one octave)";
    EXPECT_FLOAT_EQ(up.At(2), 400);
    EXPECT_FLOAT_EQ((Sweep{300, 300, 0}).At(0.3f), 300);
    EXPECT_NEAR(NoteHz(69), 440, 1e-3);
    EXPECT_NEAR(NoteHz(81), 880, 1e-3);
}

// Gain of a filter output for a sine at `frequency`, after it settles.
template <class Filter>
float Gain(float frequency, Filter&& filter) {
    Oscillator sine(Waveform::Sine, kRate);
    float peak = 0;
    for (int i = 0; i < kRate; ++i) {
        const float y = filter(sine.Next(frequency));
        if (i > kRate / 2) peak = std::max(peak, std::abs(y));
    }
    return peak;
}

TEST(Synth, FiltersPassTheirBandAndCutTheRest) {
    auto low = [](float f) {
        LowPass lp(200, kRate);
        return Gain(f, [&](float x) { return lp.Process(x); });
    };
    EXPECT_GT(low(20), 0.95f);
    EXPECT_LT(low(3000), 0.1f);

    auto svf = [](float f, auto pick) {
        StateVariableFilter filter(kRate, 0.707f);
        return Gain(f, [&](float x) { return pick(filter.Process(x, 500)); });
    };
    auto lowOut = [](StateVariableFilter::Output o) { return o.low; };
    auto bandOut = [](StateVariableFilter::Output o) { return o.band; };
    auto highOut = [](StateVariableFilter::Output o) { return o.high; };
    EXPECT_GT(svf(50, lowOut), 0.95f);
    EXPECT_LT(svf(3000, lowOut), 0.05f);
    EXPECT_GT(svf(3000, highOut), 0.95f);
    EXPECT_LT(svf(50, highOut), 0.05f);
    EXPECT_GT(svf(500, bandOut), svf(100, bandOut) * 3);
    EXPECT_GT(svf(500, bandOut), svf(2500, bandOut) * 3);
    // Stable even with the cutoff at the top of the range, where simpler forms blow up.
    StateVariableFilter edge(kRate, 5);
    NoiseSource noise;
    for (int i = 0; i < kRate; ++i) ASSERT_LT(std::abs(edge.Process(noise.Next(), 3990).low), 100);
}

TEST(Synth, LoopingMixWrapsEventsPastItsEnd) {
    SynthBuffer loop(100, 1.0f, true);
    loop.Add(0.9f, 0.2f, [](float) { return 1.0f; });
    SynthBuffer once(100, 1.0f, false);
    once.Add(0.9f, 0.2f, [](float) { return 1.0f; });
    // A loop is rotated to a zero crossing only if it has one; this mix never goes negative.
    const auto looped = loop.ToClip("l", 1);
    const auto cut = once.ToClip("o", 1);
    int loopedOn = 0, cutOn = 0;
    for (int i = 0; i < 100; ++i) {
        loopedOn += looped->samples[i] != 0;
        cutOn += cut->samples[i] != 0;
    }
    EXPECT_EQ(loopedOn, 20) << "the 0.1 s past the end lands at the start";
    EXPECT_LT(cutOn, 11) << "a one-shot drops what runs past its end";
    EXPECT_EQ(looped->samples[5], 32767);
}

TEST(Synth, ClipIsScaledToItsPeakAndFadesAtTheEdges) {
    SynthBuffer mix(1000, 0.5f, false);
    mix.Add(0, 0.5f, [](float t) { return t < 0.25f ? 3.0f : -6.0f; });
    const auto clip = mix.ToClip("square", 0.5f);
    EXPECT_EQ(clip->name, "square");
    EXPECT_EQ(clip->sampleRate, 1000);
    ASSERT_EQ(clip->samples.size(), 500u);
    EXPECT_EQ(clip->samples[0], 0);
    EXPECT_EQ(clip->samples.back(), 0);
    EXPECT_NEAR(clip->samples[100], 8192, 1) << "3 is half the loudest, 6";
    EXPECT_NEAR(clip->samples[300], -16384, 1);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_TRUE(SynthBuffer(1000, 0.1f, false).ToClip("silent", 1)->samples[50] == 0)
        << "a silent mix stays silent instead of dividing by zero";
}

// The largest jump between neighbouring samples, the last and the first counting as
// neighbours: a seam anywhere in a loop shows up here.
int MaxLoopStep(const AudioClip& clip) {
    int step = std::abs(clip.samples.front() - clip.samples.back());
    for (size_t i = 1; i < clip.samples.size(); ++i) {
        step = std::max(step, std::abs(clip.samples[i] - clip.samples[i - 1]));
    }
    return step;
}

TEST(Synth, PeriodicLayerHasNoSeam) {
    // 5 whole cycles in the loop; the filter must have settled before the first sample, or its
    // start-up lag leaves a step where the loop joins.
    SynthBuffer mix(1000, 1.0f, true);
    Oscillator sine(Waveform::Sine, 1000);
    LowPass smooth(30, 1000);
    mix.AddPeriodic([&](float) { return smooth.Process(sine.Next(5)); });
    const auto clip = mix.ToClip("p", 1);
    const float smoothStep = kTwoPi * 5 / 1000 * 32767;  // steepest step of a clean sine
    EXPECT_LT(MaxLoopStep(*clip), 1.2f * smoothStep);
}

TEST(Synth, SustainedLayerCrossfadesItsSeam) {
    auto loopOfRumble = [](float fade) {
        SynthBuffer mix(1000, 1.0f, true);
        NoiseSource noise(3);
        LowPass a(15, 1000), b(15, 1000);
        mix.AddSustained(fade, [&](float) { return b.Process(a.Process(noise.Next())); });
        return mix.ToClip("n", 1);
    };
    const int seamless = MaxLoopStep(*loopOfRumble(0.2f));
    const int butted = MaxLoopStep(*loopOfRumble(0));
    EXPECT_LT(seamless * 3, butted) << "without the crossfade the loop would click";
}

}  // namespace
}  // namespace gw
