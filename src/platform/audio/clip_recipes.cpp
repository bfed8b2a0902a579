/*
 * Draws one sound event per call into a SynthBuffer. Each Add function sets up its own
 * oscillators, noise and filters, then passes a voice that the buffer runs sample by sample from
 * `at`, with t counted from the event's own start. Voices that keep state capture it by reference,
 * which holds because Add runs them before it returns. Gains matter only relative to each other,
 * since ToClip scales the finished mix to its peak.
 */
#include "platform/audio/clip_recipes.h"

#include <algorithm>
#include <cmath>

namespace gw::recipes {

float Sine(float frequency, float t) {
    return std::sin(kTwoPi * frequency * t);
}

Sweep Steady(float frequency) {
    return {frequency, frequency, 0};
}

void AddNote(SynthBuffer& mix, float at, const Note& note) {
    Oscillator square(Waveform::Square, kRate);
    Oscillator saw(Waveform::Saw, kRate);
    StateVariableFilter tone(kRate, 0.8f);
    mix.Add(at, note.hold + note.envelope.release, [&](float t) {
        // 30 cents is a factor of 2^(30/1200) = 1.017, so the pitch swings about 1.7% each way,
        // 5.5 times a second.
        const float vibrato =
            note.vibratoCents != 0 ? std::exp2(note.vibratoCents / 1200.0f * Sine(5.5f, t)) : 1;
        const float f = note.pitch.At(t) * vibrato;
        const float raw = note.sawMix * saw.Next(f) + (1 - note.sawMix) * square.Next(f);
        return note.envelope.At(t, note.hold) * tone.Process(raw, note.cutoff.At(t)).low;
    });
}

void AddBell(SynthBuffer& mix, float at, float frequency, float tau, float gain) {
    // After 4 tau the fundamental is down to e^-4, about 2%, so little is cut off: a tau of 0.25
    // sounds for 1 s.
    mix.Add(at, 4 * tau, [=](float t) {
        const float strike = std::min(1.0f, t / 0.003f);
        return gain * strike *
               (Decay(t, tau) * Sine(frequency, t) +
                0.3f * Decay(t, 0.5f * tau) * Sine(2 * frequency, t) +
                0.1f * Decay(t, 0.3f * tau) * Sine(3 * frequency, t));
    });
}

void AddThud(SynthBuffer& mix, float at, Sweep drop, float tau, uint32_t seed) {
    Oscillator body(Waveform::Sine, kRate);
    NoiseSource noise(seed);
    LowPass dull(450, kRate);
    // The noise fades 2.5 times as fast as the sine, so the burst marks the impact and the falling
    // tone outlasts it.
    mix.Add(at, 6 * tau, [&](float t) {
        return Decay(t, tau) * body.Next(drop.At(t)) +
               2.0f * Decay(t, 0.4f * tau) * dull.Process(noise.Next());
    });
}

void AddClick(SynthBuffer& mix, float at, float gain, uint32_t seed) {
    NoiseSource noise(seed);
    StateVariableFilter bright(kRate, 0.7f);
    mix.Add(at, 0.06f, [&](float t) {
        const float click = Decay(t, 0.002f) * bright.Process(noise.Next(), 3000).high;
        const float ring = Decay(t, 0.015f) * (Sine(2150, t) + 0.6f * Sine(3470, t));
        return gain * (click + 0.25f * ring);
    });
}

void AddKnock(SynthBuffer& mix, float at, const Knock& knock) {
    NoiseSource noise(knock.seed);
    StateVariableFilter filter(kRate, knock.resonance);
    mix.Add(at, knock.seconds, [&](float t) {
        return knock.gain * Decay(t, knock.tau) * filter.Process(noise.Next(), knock.cutoff).band;
    });
}

void AddClank(SynthBuffer& mix, float at, float frequency, float gain) {
    LowPass distance(1500, kRate);
    mix.Add(at, 0.8f, [&](float t) {
        const float strike =
            Decay(t, 0.12f) * (Sine(frequency, t) + 0.6f * Sine(2.76f * frequency, t)) +
            Decay(t, 0.05f) * 0.4f * Sine(5.4f * frequency, t);
        return gain * distance.Process(strike);
    });
}

void AddChirp(SynthBuffer& mix, float at, Sweep glide, float gain) {
    Oscillator voice(Waveform::Sine, kRate);
    mix.Add(at, glide.seconds, [&](float t) {
        // Half a sine cycle over the glide, squared below: 0 at both ends and 1 in the middle.
        const float shape = std::sin(kTwoPi * 0.5f * t / glide.seconds);
        return gain * shape * shape * voice.Next(glide.At(t) * (1 + 0.04f * Sine(35, t)));
    });
}

}  // namespace gw::recipes
