#pragma once
// A small synthesiser for the game's sounds: oscillators, envelopes, pitch sweeps and
// filters, and a mix that recipes draw voices into. A voice is any callable
// float(float t) giving one sample for the time t (seconds since the voice started); it is
// called once per sample in order, so it may keep oscillator and filter state.
// Everything is deterministic: the same recipe gives the same samples on every start-up.

#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/clip.h"

namespace gw {

inline constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The noise oscillator: white noise from a fixed seed (xorshift), uniform in [-1, 1).
class NoiseSource {
  public:
    explicit NoiseSource(uint32_t seed = 0x2545F491u) : state_(seed != 0 ? seed : 1) {}
    float Next();
    // A uniform value in [lo, hi); recipes use it to scatter events repeatably.
    float Uniform(float lo, float hi) { return lo + (hi - lo) * (0.5f * Next() + 0.5f); }

  private:
    uint32_t state_;
};

enum class Waveform { Sine, Square, Saw };

// Phase-accumulating oscillator; the frequency may change every sample (sweeps, vibrato).
// Square and saw are band-limited (PolyBLEP) so high notes do not alias into hiss.
class Oscillator {
  public:
    Oscillator(Waveform wave, float sampleRate);
    float Next(float frequency);

  private:
    Waveform wave_;
    double invRate_;
    double phase_ = 0;  // in cycles, [0, 1)
};

// Attack-decay-sustain-release, linear segments, for a note held `hold` seconds; the release
// starts from whatever level the note had reached, so short notes never jump.
struct Envelope {
    float attack = 0.005f;
    float decay = 0;
    float sustain = 1;
    float release = 0.05f;

    float At(float t, float hold) const;
};

// A percussive decay: 1 at t = 0, falling by e every `tau` seconds.
float Decay(float t, float tau);

// An exponential glide, so equal times cover equal musical intervals; holds `to` afterwards.
struct Sweep {
    float from;
    float to;
    float seconds;

    float At(float t) const;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(float midiNote);

// One-pole low-pass: a gentle 6 dB/octave roll-off for rumble and distance.
class LowPass {
  public:
    LowPass(float cutoff, float sampleRate);
    float Process(float x) { return y_ += a_ * (x - y_); }

  private:
    float a_;
    float y_ = 0;
};

// State-variable filter (topology-preserving form): stable at any cutoff, and the cutoff may
// move every sample for wah and hiss sweeps.
class StateVariableFilter {
  public:
    struct Output {
        float low, band, high;
    };
    StateVariableFilter(float sampleRate, float resonance);
    Output Process(float x, float cutoff);

  private:
    void Tune(float cutoff);

    float sampleRate_;
    float k_;  // damping, 1 / resonance
    float cutoff_ = -1;
    float a1_ = 0, a2_ = 0, a3_ = 0;
    float ic1_ = 0, ic2_ = 0;
};

// While one lives on this thread, mixes skip their drawing and make clips that hold only
// their length: a run without a sound device needs when sounds end, not how they sound.
class TimingOnlySynthesis {
  public:
    TimingOnlySynthesis();
    ~TimingOnlySynthesis();
    TimingOnlySynthesis(const TimingOnlySynthesis&) = delete;
    TimingOnlySynthesis& operator=(const TimingOnlySynthesis&) = delete;
    static bool active();

  private:
    bool previous_;
};

// A mono float mix that recipes draw into, turned into a clip at the end. A looping mix
// wraps whatever runs past its end back to its start, so a loop has no seam.
class SynthBuffer {
  public:
    SynthBuffer(int sampleRate, float seconds, bool loop);

    int sampleRate() const { return sampleRate_; }
    float seconds() const { return static_cast<float>(mix_.size()) / sampleRate_; }

    // Adds `voice` from `start` for `duration` seconds.
    template <class Voice>
    void Add(float start, float duration, Voice&& voice) {
        if (timingOnly_) return;
        const long first = SampleIndex(start);
        const long count = SampleIndex(duration);
        for (long i = 0; i < count; ++i) Accumulate(first + i, voice(Time(i)));
    }

    // Adds a layer that repeats exactly once per loop (frequencies with a whole number of
    // cycles in the loop). The voice starts a discarded pre-roll early (at negative t), so its
    // filters have settled and the loop's start continues its end.
    template <class Voice>
    void AddPeriodic(Voice&& voice) {
        if (timingOnly_) return;
        const long preRoll = SampleIndex(kPreRollSeconds);
        const long count = static_cast<long>(mix_.size());
        for (long i = -preRoll; i < 0; ++i) voice(Time(i));
        for (long i = 0; i < count; ++i) Accumulate(i, voice(Time(i)));
    }

    // Adds a layer that never repeats (noise) across the whole loop: it runs `fade` seconds
    // past the end, and that overrun cross-fades (equal power) into the layer's faded-in start.
    template <class Voice>
    void AddSustained(float fade, Voice&& voice) {
        if (timingOnly_) return;
        const long count = static_cast<long>(mix_.size());
        const long fadeCount = SampleIndex(fade);
        for (long i = 0; i < count + fadeCount; ++i) {
            Accumulate(i, CrossfadeGain(i, count, fadeCount) * voice(Time(i)));
        }
    }

    // Scales the mix so its loudest sample is `peak` of full scale (never beyond it) and makes
    // the clip. A loop is rotated to start on a zero crossing, so it starts and ends near zero;
    // a one-shot fades over its first and last milliseconds, so it never starts or ends on a
    // click.
    std::shared_ptr<AudioClip> ToClip(std::string name, float peak) const;

  private:
    static constexpr float kPreRollSeconds = 0.25f;

    long SampleIndex(float seconds) const;
    float Time(long sample) const { return static_cast<float>(sample) / sampleRate_; }
    static float CrossfadeGain(long i, long count, long fadeCount);
    void Accumulate(long index, float value);
    size_t ZeroCrossingStart() const;
    float EdgeFade(size_t i) const;

    int sampleRate_;
    bool loop_;
    bool timingOnly_ = TimingOnlySynthesis::active();
    std::vector<float> mix_;
};

}  // namespace gw
