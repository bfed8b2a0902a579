/*
 * Drives an AudioVoice by hand, with Advance in place of the frame clock, and checks playing
 * state, position and one-shot count along the way. The AudioVoiceOn tests run with no device, a
 * silent one and a loopback one and expect the same numbers from all three, so timing may not
 * depend on the output. Playback of the main clip is written as tables of steps that go through
 * Apply; one-shots, clip changes, empty clips and settings have tests of their own. The last test
 * stands outside the parameterised suite and covers ownership of the device.
 */
#include "platform/audio/audio_voice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw {
namespace {

// A clip of exactly `seconds` of quiet tone.
std::shared_ptr<const AudioClip> Tone(const std::string& name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    // At this rate one sample is 1 ms, so 0.25 s becomes exactly 250 samples and the expected
    // times below need no rounding.
    clip->sampleRate = 1000;
    clip->samples.resize(static_cast<size_t>(seconds * 1000));
    for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = (i % 10) * 100;
    return clip;
}

enum class DeviceKind { None, Silent, Loopback };

std::shared_ptr<AudioDevice> MakeDevice(DeviceKind kind) {
    switch (kind) {
        case DeviceKind::None:
            return nullptr;
        case DeviceKind::Silent:
            return AudioDevice::OpenSilent();
        case DeviceKind::Loopback:
            return AudioDevice::OpenLoopback();
    }
    // Reached only by a value outside the enum; it gives every path a return.
    return nullptr;
}

std::string KindName(const ::testing::TestParamInfo<DeviceKind>& info) {
    // Indexed by the enum's value, so the order must match DeviceKind. The strings become part of
    // the test names, which googletest wants unique and without spaces or dashes.
    const char* names[] = {"NoDevice", "SilentDevice", "LoopbackDevice"};
    return names[static_cast<int>(info.param)];
}

// The same timing whatever the voice plays through: the voice keeps time itself.
class AudioVoiceOn : public ::testing::TestWithParam<DeviceKind> {
  protected:
    // GetParam() already works while the fixture is being constructed, so an initialiser may use
    // it. The pointer is null for DeviceKind::None.
    std::shared_ptr<AudioDevice> device_ = MakeDevice(GetParam());
    std::shared_ptr<const AudioClip> second_ = Tone("second", 1.0f);
    std::shared_ptr<const AudioClip> short_ = Tone("short", 0.25f);
};

enum class Op { Play, Stop, Pause, UnPause, Advance, Loop, Pitch };

struct Step {
    Op op;
    // Seconds for Advance, the factor for Pitch, and zero or non-zero for Loop. The other
    // operations ignore it, and the tables put 0 there.
    float arg;
    bool playing;  // expected afterwards
    float time;    // expected afterwards
};

struct Script {
    const char* name;
    std::vector<Step> steps;
};

void Apply(AudioVoice& voice, const Step& step) {
    switch (step.op) {
        case Op::Play:
            voice.Play();
            break;
        case Op::Stop:
            voice.Stop();
            break;
        case Op::Pause:
            voice.Pause();
            break;
        case Op::UnPause:
            voice.UnPause();
            break;
        case Op::Advance:
            voice.Advance(step.arg);
            break;
        case Op::Loop:
            voice.SetLoop(step.arg != 0);
            break;
        case Op::Pitch:
            voice.SetPitch(step.arg);
            break;
    }
}

// Position moves by elapsed time times the current pitch, and reaching the clip's length ends it
// or, in a loop, wraps it. In the pitch change script 0.43 s at pitch 1 and 0.4 s at 1.14 give
// 0.43 + 0.456 = 0.886; another 0.11 s adds 0.125 and passes 1, so the voice stops. An ended or
// stopped voice reads time 0, while a paused one keeps its position.
TEST_P(AudioVoiceOn, PlaybackFollowsGameTime) {
    // The clip lasts 1 s at pitch 1.
    const Script scripts[] = {
        {"plays for its length, then stops",
         {{Op::Play, 0, true, 0},
          {Op::Advance, 0.6f, true, 0.6f},
          {Op::Advance, 0.39f, true, 0.99f},
          {Op::Advance, 0.01f, false, 0}}},
        {"one long frame past the end stops it",
         {{Op::Play, 0, true, 0}, {Op::Advance, 3, false, 0}}},
        {"a loop plays on and wraps",
         {{Op::Loop, 1, false, 0},
          {Op::Play, 0, true, 0},
          {Op::Advance, 2.5f, true, 0.5f},
          {Op::Advance, 0.75f, true, 0.25f}}},
        {"pitch 2 halves the duration",
         {{Op::Pitch, 2, false, 0},
          {Op::Play, 0, true, 0},
          {Op::Advance, 0.4f, true, 0.8f},
          {Op::Advance, 0.1f, false, 0}}},
        {"pitch 0.5 doubles it",
         {{Op::Pitch, 0.5f, false, 0},
          {Op::Play, 0, true, 0},
          {Op::Advance, 1.9f, true, 0.95f},
          {Op::Advance, 0.1f, false, 0}}},
        {"a pitch change counts from then on",
         {{Op::Play, 0, true, 0},
          {Op::Advance, 0.43f, true, 0.43f},
          {Op::Pitch, 1.14f, true, 0.43f},
          {Op::Advance, 0.4f, true, 0.886f},
          {Op::Advance, 0.11f, false, 0}}},
        {"negative pitch holds the sound",
         {{Op::Pitch, -1, false, 0}, {Op::Play, 0, true, 0}, {Op::Advance, 10, true, 0}}},
        {"stop ends it at once",
         {{Op::Play, 0, true, 0},
          {Op::Advance, 0.3f, true, 0.3f},
          {Op::Stop, 0, false, 0},
          {Op::Advance, 0.1f, false, 0}}},
        {"pause holds the position",
         {{Op::Play, 0, true, 0},
          {Op::Advance, 0.3f, true, 0.3f},
          {Op::Pause, 0, false, 0.3f},
          {Op::Advance, 5, false, 0.3f},
          {Op::UnPause, 0, true, 0.3f},
          {Op::Advance, 0.8f, false, 0}}},
        {"play on a paused voice resumes",
         {{Op::Play, 0, true, 0},
          {Op::Advance, 0.3f, true, 0.3f},
          {Op::Pause, 0, false, 0.3f},
          {Op::Play, 0, true, 0.3f}}},
        {"play while playing starts again",
         {{Op::Play, 0, true, 0},
          {Op::Advance, 0.5f, true, 0.5f},
          {Op::Play, 0, true, 0},
          {Op::Advance, 0.9f, true, 0.9f}}},
        {"play after the end starts again",
         {{Op::Play, 0, true, 0}, {Op::Advance, 1.5f, false, 0}, {Op::Play, 0, true, 0}}},
        {"loop switched off mid-play ends at the clip's end",
         {{Op::Loop, 1, false, 0},
          {Op::Play, 0, true, 0},
          {Op::Advance, 1.5f, true, 0.5f},
          {Op::Loop, 0, true, 0.5f},
          {Op::Advance, 0.6f, false, 0}}},
        {"no time and negative time change nothing",
         {{Op::Play, 0, true, 0}, {Op::Advance, 0, true, 0}, {Op::Advance, -1, true, 0}}},
        {"unpause and stop on an idle voice do nothing",
         {{Op::UnPause, 0, false, 0},
          {Op::Stop, 0, false, 0},
          {Op::Pause, 0, false, 0},
          {Op::UnPause, 0, false, 0}}},
    };
    for (const Script& script : scripts) {
        // A fresh voice for each script, so loop, pitch and pause settings do not leak into the
        // next one.
        AudioVoice voice(device_);
        voice.SetClip(second_);
        for (size_t i = 0; i < script.steps.size(); ++i) {
            const Step& step = script.steps[i];
            Apply(voice, step);
            // ASSERT rather than EXPECT: each step builds on the state left by the one before, so
            // going on after a mismatch would only report follow-on errors.
            ASSERT_EQ(voice.isPlaying(), step.playing) << script.name << ", step " << i;
            // The position is a sum of float products, so it is compared with a tolerance; 0.1 ms
            // is far below any step in the tables.
            ASSERT_NEAR(voice.time(), step.time, 1e-4) << script.name << ", step " << i;
        }
    }
}

TEST_P(AudioVoiceOn, OneShotsOverlapWithoutTouchingTheClip) {
    AudioVoice voice(device_);
    voice.SetClip(second_);
    voice.PlayOneShot(short_, 0.7f);
    EXPECT_EQ(voice.clip(), second_) << "the main clip is unchanged";
    EXPECT_TRUE(voice.isPlaying()) << "a one-shot alone counts as playing";
    // Staggers the two one-shots: the first is 0.1 s into its 0.25 s when the second and the main
    // clip start.
    voice.Advance(0.1f);
    voice.PlayOneShot(short_);
    voice.Play();
    EXPECT_EQ(voice.oneShotCount(), 2u);
    // The first one-shot is now at 0.1 + 0.16 = 0.26 s, past its 0.25 s, while the second is only
    // at 0.16 s.
    voice.Advance(0.16f);  // the first one-shot is over
    EXPECT_EQ(voice.oneShotCount(), 1u);
    voice.Advance(0.1f);
    EXPECT_EQ(voice.oneShotCount(), 0u);
    EXPECT_TRUE(voice.isPlaying()) << "the clip plays on";
    // The main clip started after the first Advance, so its time counts 0.16 + 0.1 and not the
    // earlier 0.1.
    EXPECT_NEAR(voice.time(), 0.26f, 1e-4);
}

TEST_P(AudioVoiceOn, OneShotsFollowPitchPauseAndStop) {
    AudioVoice voice(device_);
    voice.SetPitch(2);
    voice.PlayOneShot(short_);
    // At pitch 2 this uses 0.24 s of the 0.25 s clip, leaving just enough to tell a paused
    // one-shot from an ended one.
    voice.Advance(0.12f);
    EXPECT_TRUE(voice.isPlaying());
    voice.Pause();
    EXPECT_FALSE(voice.isPlaying());
    // A full second would finish the one-shot many times over if pausing did not hold it as well.
    voice.Advance(1);
    voice.UnPause();
    EXPECT_TRUE(voice.isPlaying()) << "paused, not ended";
    voice.Advance(0.01f);
    EXPECT_FALSE(voice.isPlaying()) << "0.25 s at pitch 2 lasts 0.125 s";

    voice.PlayOneShot(short_);
    voice.PlayOneShot(second_);
    // Stop drops the one-shots at once, even though the longer one has a whole second to go.
    voice.Stop();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(voice.oneShotCount(), 0u);

    voice.PlayOneShot(short_);
    voice.Pause();
    voice.PlayOneShot(short_);
    EXPECT_FALSE(voice.isPaused()) << "a new one-shot resumes a paused voice";
    EXPECT_EQ(voice.oneShotCount(), 2u);
}

TEST_P(AudioVoiceOn, TooManyOneShotsCutOffTheOldest) {
    AudioVoice voice(device_);
    voice.PlayOneShot(second_);
    // Leaves the long one-shot with 0.5 s to play, more than the 0.25 s of the short ones that
    // follow.
    voice.Advance(0.5f);
    // Starts at 1 because the long one-shot already takes a place; after the loop the voice is
    // exactly full.
    for (size_t i = 1; i < AudioVoice::kMaxOneShots; ++i) voice.PlayOneShot(short_);
    voice.PlayOneShot(short_);  // one too many: the long first one goes
    EXPECT_EQ(voice.oneShotCount(), AudioVoice::kMaxOneShots);
    // Long enough to end the short ones at 0.25 s, but a surviving long one would be at 0.8 s of 1
    // s and still playing. Silence therefore proves that the oldest was the one removed.
    voice.Advance(0.3f);
    EXPECT_FALSE(voice.isPlaying()) << "only the short ones were left";
}

TEST_P(AudioVoiceOn, ChangingTheClipStopsItButNotTheOneShots) {
    auto horn = Tone("horn", 1);
    auto airBrake = Tone("airbrake", 0.5f);
    AudioVoice voice(device_);
    // How a horn button works: sound the horn unless it is already sounding...
    for (int frame = 0; frame < 10; ++frame) {
        if (!voice.isPlaying()) {
            voice.SetClip(horn);
            voice.Play();
        }
        voice.Advance(0.02f);
    }
    EXPECT_NEAR(voice.time(), 0.2f, 1e-4) << "held: not restarted every frame";
    voice.PlayOneShot(short_);
    // ...and on release switch to the air brake, which ends the horn.
    voice.SetClip(airBrake);
    // Checks the time and not isPlaying(), which would still be true here because of the one-shot.
    EXPECT_EQ(voice.time(), 0) << "the horn stopped";
    EXPECT_EQ(voice.oneShotCount(), 1u);
    voice.Play();
    voice.Advance(0.4f);
    // The 0.25 s one-shot has ended by now, so this can only be the air brake, at 0.4 s of its 0.5
    // s.
    EXPECT_TRUE(voice.isPlaying());
    voice.Advance(0.1f);
    EXPECT_FALSE(voice.isPlaying());

    voice.Play();
    voice.Advance(0.2f);
    // The same pointer as the current clip. Code that sets its clip every frame relies on this not
    // cutting the sound off.
    voice.SetClip(airBrake);
    EXPECT_NEAR(voice.time(), 0.2f, 1e-4) << "setting the same clip again changes nothing";
}

TEST_P(AudioVoiceOn, MissingOrEmptyClipsPlayNothing) {
    AudioVoice voice(device_);
    voice.Play();
    EXPECT_FALSE(voice.isPlaying());
    voice.SetClip(std::make_shared<AudioClip>());
    voice.Play();
    voice.PlayOneShot(std::make_shared<AudioClip>());
    voice.PlayOneShot(nullptr);
    // Looping over a clip of no length must neither count as playing nor keep Advance wrapping
    // without end.
    voice.SetLoop(true);
    voice.Advance(1);
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(voice.oneShotCount(), 0u);
}

TEST_P(AudioVoiceOn, SettingsReadBackClampedAndMuteKeepsPlaying) {
    AudioVoice voice(device_);
    voice.SetVolume(1.5f);
    EXPECT_EQ(voice.volume(), 1.0f);
    voice.SetVolume(-1);
    EXPECT_EQ(voice.volume(), 0.0f);
    voice.SetVolume(0.4f);
    voice.SetPitch(1.14f);
    // Set before there is a clip and before playback starts; the values must survive SetClip and
    // Play.
    voice.SetPosition(glm::vec3(1, 2, 3));
    voice.SetClip(second_);
    voice.SetMute(true);
    voice.Play();
    voice.Advance(0.5f);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_TRUE(voice.mute());
    EXPECT_FLOAT_EQ(voice.volume(), 0.4f) << "mute keeps the volume for later";
    EXPECT_FLOAT_EQ(voice.pitch(), 1.14f);
    EXPECT_EQ(voice.position(), glm::vec3(1, 2, 3));
    // Muted playback still advances at the set pitch: 0.5 s * 1.14 = 0.57 s.
    EXPECT_NEAR(voice.time(), 0.57f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Devices, AudioVoiceOn,
                         ::testing::Values(DeviceKind::None, DeviceKind::Silent,
                                           DeviceKind::Loopback),
                         KindName);

TEST(AudioVoice, KeepsItsDeviceAlive) {
    auto device = AudioDevice::OpenLoopback();
    auto voice = std::make_unique<AudioVoice>(device);
    // A weak pointer watches the device without keeping it alive, so after the reset below the
    // voice holds the only owning reference.
    std::weak_ptr<AudioDevice> watch = device;
    device.reset();
    voice->SetClip(Tone("t", 0.5f));
    voice->Play();
    EXPECT_FALSE(watch.expired());
    voice.reset();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace gw
