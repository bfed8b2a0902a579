/*
 * Checks sound by measuring the mix: a loopback AudioDevice renders to memory, and the tests read
 * loudness, pitch and left-right balance out of the samples. AudioVoice objects play synthesised
 * sines on the fixture's device, and Listen renders a stretch to throw away before the stretch it
 * measures. Two tests outside the fixture open speaker outputs and look mainly at state instead.
 * The last test plays eight standard clips together and looks for clipped samples.
 */
#include "platform/audio/audio_device.h"
#include "platform/audio/standard_clips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "platform/audio/audio_voice.h"
#include "platform/log/log.h"

namespace gw {
namespace {

constexpr int kRate = 44100;
constexpr int kFrames = 4410;        // 0.1 s of mix
constexpr int kSettleFrames = 4096;  // OpenAL ramps gain changes and fades stopped sources
constexpr double kSilence = 2;       // the mix is dithered: silence reads about 0.5

// Peaks at 12000, so its RMS is about 12000 / 1.414 = 8485, far over the silence threshold and
// with room below full scale. The sample count is cut to a whole number: 0.5 s gives 22050.
std::shared_ptr<const AudioClip> Sine(float frequency, float seconds, const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = kRate;
    clip->samples.resize(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < clip->samples.size(); ++i) {
        clip->samples[i] = static_cast<int16_t>(
            12000 * std::sin(2 * std::numbers::pi_v<float> * frequency * i / kRate));
    }
    return clip;
}

struct Channels {
    double left = 0, right = 0;
    // Averages power, not amplitude: left 1000 and right 0 give about 707, not 500.
    double both() const { return std::sqrt((left * left + right * right) / 2); }
};

// RMS of each channel of an interleaved stereo mix.
Channels Rms(const std::vector<int16_t>& mix) {
    Channels sum;
    for (size_t i = 0; i + 1 < mix.size(); i += 2) {
        sum.left += double(mix[i]) * mix[i];
        sum.right += double(mix[i + 1]) * mix[i + 1];
    }
    // An empty mix gives 0 / 0 here, a NaN that fails less-than checks as well as greater-than
    // ones, so a missing mix cannot pass for silence.
    const double frames = mix.size() / 2.0;
    return {std::sqrt(sum.left / frames), std::sqrt(sum.right / frames)};
}

int RisingCrossings(const std::vector<int16_t>& mix) {
    int crossings = 0;
    // Looks at the left channel alone, one frame at a time. A sine goes from below zero to zero or
    // above once per cycle, so the count over 0.1 s is about a tenth of its frequency.
    for (size_t i = 2; i < mix.size(); i += 2) crossings += mix[i - 2] < 0 && mix[i] >= 0;
    return crossings;
}

// GoogleTest builds a new fixture for each test, so uploaded clips and listener settings do not
// carry over. A failed assertion in SetUp skips the test body.
class Loopback : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(device_->output(), AudioOutput::Loopback); }
    // Mixes a moment for the latest changes to take effect, then the 0.1 s that counts.
    std::vector<int16_t> Listen() {
        // Each call moves the mix on by 4096 + 4410 frames, about 0.19 s, so the 2 s tone lasts
        // ten calls before it needs looping.
        device_->Render(kSettleFrames);
        return device_->Render(kFrames);
    }
    double Loudness() { return Rms(Listen()).both(); }

    std::shared_ptr<AudioDevice> device_ = AudioDevice::OpenLoopback(kRate);
    std::shared_ptr<const AudioClip> tone_ = Sine(441, 2, "tone");
};

TEST(AudioDeviceOpen, UnknownOutputLogsAndRunsSilent) {
    ScopedLogCapture log;
    auto device = AudioDevice::OpenSpeakers("no such sound card");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->output(), AudioOutput::Silent);
    EXPECT_FALSE(device->audible());
    EXPECT_TRUE(log.Contains("no sound output device named \"no such sound card\""));
    // Everything still works, as state.
    AudioVoice voice(device);
    voice.SetClip(Sine(441, 0.5f, "t"));
    voice.Play();
    voice.Advance(0.25f);
    EXPECT_TRUE(voice.isPlaying());
    device->SetListenerVolume(0.3f);
    device->SetListenerMuted(true);
    EXPECT_FLOAT_EQ(device->listenerVolume(), 0.3f);
    EXPECT_TRUE(device->listenerMuted());
    EXPECT_TRUE(device->Render(kFrames).empty());
    EXPECT_EQ(device->sampleRate(), 0);
    EXPECT_EQ(device->uploadedClipCount(), 0u);
}

TEST(AudioDeviceOpen, DefaultOutputOpensUnderTheNullDriver) {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    if (drivers == nullptr || std::string(drivers) != "null") {
        GTEST_SKIP() << "run through CTest, which selects OpenAL's null driver";
    }
    auto device = AudioDevice::OpenSpeakers();
    EXPECT_EQ(device->output(), AudioOutput::Speakers);
    AudioVoice voice(device);
    voice.SetClip(Sine(441, 0.1f, "t"));
    voice.Play();
    EXPECT_EQ(device->uploadedClipCount(), 1u);
}

TEST_F(Loopback, PlayingClipIsHeardAndStopSilencesIt) {
    EXPECT_LT(Loudness(), kSilence) << "nothing plays yet";
    AudioVoice voice(device_);
    voice.SetClip(tone_);
    voice.Play();
    const double playing = Loudness();
    EXPECT_GT(playing, 1000);
    voice.Pause();
    EXPECT_LT(Loudness(), kSilence);
    voice.UnPause();
    EXPECT_GT(Loudness(), 1000);
    voice.Stop();
    EXPECT_LT(Loudness(), kSilence);
}

TEST_F(Loopback, GameTimeEndsTheSoundEvenBeforeTheMixDoes) {
    AudioVoice voice(device_);
    voice.SetClip(tone_);
    voice.Play();
    EXPECT_GT(Loudness(), 1000);
    // 2.5 s exceeds the 2 s clip, while the mix has rendered just 0.19 s of it, so the source has
    // to be stopped rather than left to run out.
    voice.Advance(2.5f);  // the game ran ahead of the mix
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_LT(Loudness(), kSilence);
}

TEST_F(Loopback, ListenerVolumeAndMuteScaleEverySource) {
    AudioVoice voice(device_);
    voice.SetClip(tone_);
    voice.SetLoop(true);
    voice.Play();
    const double full = Loudness();
    device_->SetListenerVolume(0.5f);
    EXPECT_NEAR(Loudness() / full, 0.5, 0.05);
    device_->SetListenerMuted(true);
    EXPECT_LT(Loudness(), kSilence);
    EXPECT_TRUE(voice.isPlaying()) << "the sound switch does not stop sources";
    device_->SetListenerMuted(false);
    EXPECT_NEAR(Loudness() / full, 0.5, 0.05) << "unmuting restores the volume";
    device_->SetListenerVolume(7);
    EXPECT_EQ(device_->listenerVolume(), 1.0f);
}

TEST_F(Loopback, VoiceVolumeMuteAndPitchReachTheMix) {
    AudioVoice voice(device_);
    voice.SetClip(tone_);
    voice.SetLoop(true);
    voice.Play();
    const auto normal = Listen();
    // 441 Hz for 0.1 s is 44.1 cycles, and the window can start anywhere in a cycle, so 43 to 45
    // crossings pass.
    EXPECT_NEAR(RisingCrossings(normal), 441 / 10, 1);
    voice.SetVolume(0.25f);
    EXPECT_NEAR(Loudness() / Rms(normal).both(), 0.25, 0.02);
    voice.SetMute(true);
    EXPECT_LT(Loudness(), kSilence);
    voice.SetMute(false);
    voice.SetPitch(2);
    // Double pitch gives 88.2 cycles; the integer product 882 / 10 is 88, and 86 to 90 pass.
    EXPECT_NEAR(RisingCrossings(Listen()), 2 * 441 / 10, 2);
}

TEST_F(Loopback, OneShotIsHeardWithoutAClip) {
    AudioVoice voice(device_);
    voice.PlayOneShot(tone_, 0.5f);
    EXPECT_EQ(voice.clip(), nullptr);
    EXPECT_GT(Loudness(), 500);
    voice.Stop();
    EXPECT_LT(Loudness(), kSilence);
}

TEST_F(Loopback, PositionedVoicesPanToTheirSide) {
    struct Case {
        const char* name;
        glm::vec3 forward, source;
        bool louderOnRight;
    };
    // The right side here is up x forward, a left-handed world: (0,1,0) x (0,0,1) = (1,0,0).
    // OpenAL's own space is right-handed, so a pose passed through unconverted would swap the
    // sides in these cases.
    const Case cases[] = {
        {"facing +Z, source at +X (right)", {0, 0, 1}, {4, 0, 0}, true},
        {"facing +Z, source at -X (left)", {0, 0, 1}, {-4, 0, 0}, false},
        {"facing +X, source at +Z (left)", {1, 0, 0}, {0, 0, 4}, false},
        {"facing +X, source at -Z (right)", {1, 0, 0}, {0, 0, -4}, true},
    };
    for (const Case& c : cases) {
        device_->SetListenerPose({0, 0, 0}, c.forward, {0, 1, 0});
        AudioVoice voice(device_);
        voice.SetClip(tone_);
        voice.SetPosition(c.source);
        voice.Play();
        const Channels level = Rms(Listen());
        EXPECT_GT(level.both(), 100) << c.name;
        // Both directions are checked, so a centred sound fails in each case: with equal channels
        // neither side exceeds 1.5 times the other.
        EXPECT_EQ(level.right > 1.5 * level.left, c.louderOnRight) << c.name;
        EXPECT_EQ(level.left > 1.5 * level.right, !c.louderOnRight) << c.name;
    }
}

TEST_F(Loopback, ClipsUploadOnFirstPlayOnly) {
    auto other = Sine(300, 0.5f, "other");
    {
        AudioVoice voice(device_);
        voice.SetClip(tone_);
        EXPECT_EQ(device_->uploadedClipCount(), 0u) << "nothing uploads before it plays";
        voice.Play();
        voice.Play();
        voice.PlayOneShot(tone_);
        EXPECT_EQ(device_->uploadedClipCount(), 1u);
        voice.PlayOneShot(other);
        EXPECT_EQ(device_->uploadedClipCount(), 2u);
        voice.Stop();
    }
    // The voice above has ended, so these drop the last references the test holds. The next upload
    // then leaves a count of 1: two buffers gone, one added.
    other.reset();
    tone_.reset();
    AudioVoice voice(device_);
    voice.PlayOneShot(Sine(500, 0.5f, "third"));
    EXPECT_EQ(device_->uploadedClipCount(), 1u) << "freed clips' buffers go";
    EXPECT_GT(Loudness(), 500);
}

}  // namespace
// Everything the game can sound at once, each at full volume: the engine, the hydraulics,
// the yard, a horn, a hit, a car alarm and the back-up beeper. The mix stays below full
// scale instead of clipping: the device's output limiter turns that moment down.
TEST_F(Loopback, TheLoudestSoundsTogetherAtFullVolumeNeverClipTheMix) {
    std::vector<std::unique_ptr<AudioVoice>> voices;
    for (const char* name : {"engine", "hydraulic", "ambient", "horn1", "hit_steel", "alarm",
                             "reverse_beep", "tyres_gravel"}) {
        auto voice = std::make_unique<AudioVoice>(device_);
        voice->SetClip(SynthesiseStandardClip(name));
        voice->SetLoop(true);
        voice->Play();
        voices.push_back(std::move(voice));
    }
    device_->Render(kSettleFrames);
    // Clipping flattens the wave's tops: a channel's sample on the rail right after another.
    const std::vector<int16_t> mix = device_->Render(kRate / 2);
    auto onRail = [](int16_t sample) { return sample >= 32767 || sample <= -32767; };
    int flatTops = 0;
    int peak = 0;
    for (size_t i = 0; i < mix.size(); ++i) {
        peak = std::max(peak, std::abs(int(mix[i])));
        // Samples alternate left and right, so i - 2 is the same channel's previous one. A lone
        // sample on the rail may be a true peak; two in a row count as one flat top.
        if (i >= 2 && onRail(mix[i]) && onRail(mix[i - 2])) ++flatTops;
    }
    // Without this a silent mix would pass the flat-top check.
    EXPECT_GT(peak, 16000) << "it is loud";
    EXPECT_EQ(flatTops, 0) << "without the limiter, hundreds of samples sit on the rail";
}

}  // namespace gw
