/*
 * Builds clips from small generators and filters that are called once per sample and carry their
 * state between calls, so each sound needs its own instances, run in sample order. Their output is
 * summed as floats in a SynthBuffer, which may go far beyond full scale on the way. ToClip then
 * shapes the edges, scales the loudest sample to the wanted peak and converts to 16 bits. Under
 * TimingOnlySynthesis a clip can instead carry just its length.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gw {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// A one-shot's first and last moments fade, so it never starts or ends on a click; the start
// fade is short to keep attacks sharp.
constexpr float kFadeInSeconds = 0.001f;
constexpr float kFadeOutSeconds = 0.004f;

// PolyBLEP correction: smooths the jump of a naive square or saw over one sample each side.
float PolyBlep(double phase, double step) {
    // Right on the jump x is 0 and the result is -1, which takes a square's naive +1 to 0, the
    // middle of its step. A step of 0 matches neither branch, so it is never a divisor.
    if (phase < step) {
        const double x = phase / step;
        return static_cast<float>(x + x - x * x - 1.0);
    }
    if (phase > 1.0 - step) {
        const double x = (phase - 1.0) / step;
        return static_cast<float>(x * x + x + x + 1.0);
    }
    return 0;
}

}  // namespace

float NoiseSource::Next() {
    // A xorshift generator: the same seed repeats the same noise. Zero maps to zero, so the state
    // must start non-zero.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) * (2.0f / 4294967296.0f) - 1.0f;
}

Oscillator::Oscillator(Waveform wave, float sampleRate) : wave_(wave), invRate_(1.0 / sampleRate) {}

float Oscillator::Next(float frequency) {
    // The cap at half a cycle per sample is the Nyquist limit, and it also means a single
    // subtraction is enough to wrap the phase.
    const double step = std::min(0.5, std::abs(frequency) * invRate_);
    const double phase = phase_;
    phase_ += step;
    if (phase_ >= 1.0) phase_ -= 1.0;
    switch (wave_) {
        case Waveform::Sine:
            return std::sin(2.0f * kPi * static_cast<float>(phase));
        case Waveform::Square: {
            const float naive = phase < 0.5 ? 1.0f : -1.0f;
            // The phase seen from the falling edge, half a cycle on, so the same correction serves
            // both jumps.
            const double half = phase < 0.5 ? phase + 0.5 : phase - 0.5;
            return naive + PolyBlep(phase, step) - PolyBlep(half, step);
        }
        case Waveform::Saw:
            return static_cast<float>(2.0 * phase - 1.0) - PolyBlep(phase, step);
    }
    return 0;
}

float Envelope::At(float t, float hold) const {
    auto held = [this](float s) {
        if (s < 0) return 0.0f;
        // With a zero attack or decay its test cannot pass, so neither division is by zero.
        if (s < attack) return s / attack;
        if (s < attack + decay) return 1.0f - (1.0f - sustain) * (s - attack) / decay;
        return sustain;
    };
    if (t < hold) return held(t);
    const float fall = release > 0 ? 1.0f - (t - hold) / release : 0.0f;
    // The release falls from the level reached at hold, not from sustain: with an attack of 0.1
    // and a hold of 0.05 it starts at 0.5, without a jump.
    return held(hold) * std::max(0.0f, fall);
}

float Decay(float t, float tau) {
    return t < 0 ? 0.0f : std::exp(-t / tau);
}

float Sweep::At(float t) const {
    if (from == to) return to;
    const float u = std::clamp(seconds > 0 ? t / seconds : 1.0f, 0.0f, 1.0f);
    // Moves by equal ratios, as pitch is heard: from 100 to 400, halfway gives 200. Both ends must
    // be non-zero and of the same sign.
    return from * std::pow(to / from, u);
}

float NoteHz(float midiNote) {
    // Twelve notes double the frequency: 69 gives 440 and 81 gives 880.
    return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f);
}

LowPass::LowPass(float cutoff, float sampleRate)
    : a_(1.0f - std::exp(-2.0f * kPi * cutoff / sampleRate)) {}

StateVariableFilter::StateVariableFilter(float sampleRate, float resonance)
    : sampleRate_(sampleRate), k_(1.0f / resonance) {}

void StateVariableFilter::Tune(float cutoff) {
    // Skips the tangent while the cutoff holds still, since Process calls this for each sample.
    if (cutoff == cutoff_) return;
    cutoff_ = cutoff;
    // The tangent grows without bound towards half the sample rate, so the cutoff stops just short
    // of it.
    const float g = std::tan(kPi * std::min(cutoff, 0.49f * sampleRate_) / sampleRate_);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

StateVariableFilter::Output StateVariableFilter::Process(float x, float cutoff) {
    Tune(cutoff);
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // Both states change only after v1 and v2 are worked out from the old ones.
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

SynthBuffer::SynthBuffer(int sampleRate, float seconds, bool loop)
    : sampleRate_(sampleRate), loop_(loop), mix_(static_cast<size_t>(SampleIndex(seconds))) {}

long SynthBuffer::SampleIndex(float seconds) const {
    return std::lround(std::max(0.0f, seconds) * sampleRate_);
}

float SynthBuffer::CrossfadeGain(long i, long count, long fadeCount) {
    if (fadeCount <= 0) return i < count ? 1.0f : 0.0f;
    // With count 100 and fadeCount 10, samples 0 to 9 rise and 100 to 109 fall. Gains at i and
    // count + i are the sine and cosine of one angle, so their squares add to 1 and overlapped
    // noise keeps its power.
    if (i < fadeCount) return std::sin(0.5f * kPi * i / fadeCount);
    if (i >= count) return std::cos(0.5f * kPi * (i - count) / fadeCount);
    return 1;
}

void SynthBuffer::Accumulate(long index, float value) {
    const long size = static_cast<long>(mix_.size());
    if (size == 0) return;
    // In a loop of 100 samples, index 105 lands on 5; in a one-shot it is dropped.
    if (loop_) index %= size;
    if (index >= 0 && index < size) mix_[index] += value;
}

size_t SynthBuffer::ZeroCrossingStart() const {
    // The rising crossing whose two samples are closest to zero, so both the new first and the
    // new last sample are small.
    size_t best = 0;
    float bestScore = INFINITY;
    for (size_t i = 0; i < mix_.size(); ++i) {
        // The sample before the first is the last one, as the loop will play it. Without any
        // rising crossing the start stays 0.
        const float before = mix_[i == 0 ? mix_.size() - 1 : i - 1];
        const float after = mix_[i];
        if (before < 0 && after >= 0 && after - before < bestScore) {
            bestScore = after - before;
            best = i;
        }
    }
    return best;
}

float SynthBuffer::EdgeFade(size_t i) const {
    if (loop_) return 1;
    const float fromEnd = static_cast<float>(mix_.size() - 1 - i);
    return std::min({1.0f, static_cast<float>(i) / (kFadeInSeconds * sampleRate_),
                     fromEnd / (kFadeOutSeconds * sampleRate_)});
}

namespace {
// One flag per thread, so a scope on one thread does not affect synthesis on another.
thread_local bool tTimingOnly = false;
}  // namespace

TimingOnlySynthesis::TimingOnlySynthesis() : previous_(tTimingOnly) {
    tTimingOnly = true;
}
TimingOnlySynthesis::~TimingOnlySynthesis() {
    // Restoring the earlier value, rather than clearing it, lets scopes nest.
    tTimingOnly = previous_;
}
bool TimingOnlySynthesis::active() {
    return tTimingOnly;
}

std::shared_ptr<AudioClip> SynthBuffer::ToClip(std::string name, float peak) const {
    if (timingOnly_) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::move(name);
        clip->sampleRate = sampleRate_;
        clip->silentSamples = mix_.size();
        return clip;
    }
    const size_t start = loop_ ? ZeroCrossingStart() : 0;
    std::vector<float> shaped(mix_.size());
    float loudest = 0;
    for (size_t i = 0; i < mix_.size(); ++i) {
        // Rotating a loop only moves its starting point; the repeated cycle is the same. The peak
        // is measured after the fade, so a faded edge does not hold the level down.
        shaped[i] = mix_[(start + i) % mix_.size()] * EdgeFade(i);
        loudest = std::max(loudest, std::abs(shaped[i]));
    }
    const float fullScale = 32767.0f * std::clamp(peak, 0.0f, 1.0f);
    // A silent mix has no peak to divide by and stays silent.
    const float scale = loudest > 0 ? fullScale / loudest : 0.0f;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate_;
    clip->samples.reserve(shaped.size());
    for (float v : shaped) {
        clip->samples.push_back(
            static_cast<int16_t>(std::lround(std::clamp(v * scale, -fullScale, fullScale))));
    }
    return clip;
}

}  // namespace gw
