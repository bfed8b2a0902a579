#pragma once
// The pieces the game's sound recipes are made of: the mix rate, the peaks, and the notes,
// thuds, knocks, clicks, clanks and chimes that horns, cues and machine sounds share.

#include <cstdint>

#include "platform/audio/synth.h"

namespace gw::recipes {

// Game sounds need little above 10 kHz, and half the CD rate halves start-up time.
inline constexpr int kRate = 22050;
// Headroom below full scale, so mixing and resampling on the device never clip.
inline constexpr float kPeak = 0.89f;
// Sustained square-ish tones sound far louder than thuds of the same peak; they get less.
inline constexpr float kBrightPeak = 0.6f;

float Sine(float frequency, float t);

// One pitched note: a square/saw blend through a low-pass, with optional vibrato. Horns,
// the alarm and the interface cues are all made of these.
struct Note {
    Sweep pitch;  // a steady note sweeps from its frequency to the same frequency
    float hold;   // seconds before the release
    Envelope envelope;
    float sawMix = 0;  // 0 = pure square, 1 = pure saw
    Sweep cutoff{3000, 3000, 0};
    float vibratoCents = 0;
};

Sweep Steady(float frequency);
void AddNote(SynthBuffer& mix, float at, const Note& note);
// A bell-like chime: a sine with two faster-fading overtones.
void AddBell(SynthBuffer& mix, float at, float frequency, float tau, float gain);
// Something heavy landing: a falling low sine under a burst of dull noise.
void AddThud(SynthBuffer& mix, float at, Sweep drop, float tau, uint32_t seed);
// A latch: a bright click with a short metallic ring.
void AddClick(SynthBuffer& mix, float at, float gain, uint32_t seed);
// Metal struck far away: inharmonic partials, their highs dulled by the distance.
void AddClank(SynthBuffer& mix, float at, float frequency, float gain);
// A bird's chirp: a quick warbling glide.
void AddChirp(SynthBuffer& mix, float at, Sweep glide, float gain);

// A knock: a burst of band-passed noise dying away (a board, a panel, a stone, a hollow shell).
struct Knock {
    float seconds;  // how long it sounds
    float gain;
    float tau;  // seconds to fall by e
    float resonance;
    float cutoff;
    uint32_t seed;
};
void AddKnock(SynthBuffer& mix, float at, const Knock& knock);

}  // namespace gw::recipes
