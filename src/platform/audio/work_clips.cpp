#include "platform/audio/work_clips.h"

#include <cmath>

#include "platform/audio/clip_recipes.h"
#include "platform/audio/synth.h"

namespace gw {

using namespace recipes;

std::shared_ptr<AudioClip> EngineStart() {
    SynthBuffer mix(kRate, 1.9f, false);
    // The starter motor: a geared whine that labours up as the crank turns.
    Oscillator starter(Waveform::Saw, kRate);
    StateVariableFilter gear(kRate, 1.5f);
    const Sweep whine{70, 160, 0.7f};
    mix.Add(0, 0.85f, [&](float t) {
        const float chug = 0.75f + 0.25f * Sine(9, t);  // compression strokes load it
        const float fade = t < 0.75f ? 1.0f : (0.85f - t) / 0.1f;
        return 0.35f * fade * chug * gear.Process(starter.Next(whine.At(t)), 900).low;
    });
    // The engine catches: firings that come closer together until it idles at 25 a second.
    NoiseSource scatter(131);
    float at = 0.55f;
    for (float rate = 6; at < 1.85f; rate = std::min(25.0f, rate * 1.18f)) {
        const float level = scatter.Uniform(0.6f, 1.0f) * (at < 0.9f ? 1.2f : 0.8f);
        NoiseSource noise(static_cast<uint32_t>(200 + at * 1000));
        StateVariableFilter knock(kRate, 1.0f);
        mix.Add(at, 0.06f, [&](float t) {
            return level * (0.5f * Decay(t, 0.008f) * knock.Process(noise.Next(), 1500).band +
                            0.7f * Decay(t, 0.018f) * Sine(50, t));
        });
        at += 1 / rate;
    }
    return mix.ToClip("engine_start", kPeak);
}

std::shared_ptr<AudioClip> ReverseBeep() {
    // A back-up alarm: a pure, piercing tone half a second on, half off.
    SynthBuffer mix(kRate, 1.0f, true);
    Oscillator tone(Waveform::Square, kRate);
    StateVariableFilter soften(kRate, 0.9f);
    const Envelope env{0.01f, 0, 1, 0.02f};
    mix.Add(0.05f, 0.47f,
            [&](float t) { return env.At(t, 0.45f) * soften.Process(tone.Next(1220), 2600).low; });
    return mix.ToClip("reverse_beep", kBrightPeak);
}

std::shared_ptr<AudioClip> TyresOnGravel() {
    constexpr float kLoop = 2;
    SynthBuffer mix(kRate, kLoop, true);
    // A bed of grinding stones under the tread...
    NoiseSource grind(151);
    StateVariableFilter bed(kRate, 0.8f);
    mix.AddSustained(0.3f, [&](float t) {
        return 0.5f * (0.8f + 0.2f * Sine(3 / kLoop, t)) * bed.Process(grind.Next(), 1800).band;
    });
    // ...and single stones popping out from under it.
    NoiseSource scatter(157);
    for (int i = 0; i < 60; ++i) {
        const float at = scatter.Uniform(0, kLoop);
        const float level = scatter.Uniform(0.3f, 1.0f);
        const float colour = scatter.Uniform(1500, 4500);
        AddKnock(mix, at,
                 {.seconds = 0.02f,
                  .gain = level,
                  .tau = 0.003f,
                  .resonance = 2.0f,
                  .cutoff = colour,
                  .seed = static_cast<uint32_t>(300 + i)});
    }
    return mix.ToClip("tyres_gravel", 0.7f);
}

std::shared_ptr<AudioClip> HitPlastic() {
    // A hollow plastic cone: a quick low bonk, its body rattling as it tips.
    SynthBuffer mix(kRate, 0.5f, false);
    Oscillator shell(Waveform::Sine, kRate);
    const Sweep bonk{340, 190, 0.08f};
    mix.Add(0, 0.25f, [&](float t) { return Decay(t, 0.035f) * shell.Next(bonk.At(t)); });
    AddKnock(mix, 0,
             {.seconds = 0.2f,
              .gain = 0.8f,
              .tau = 0.02f,
              .resonance = 3.0f,
              .cutoff = 950,
              .seed = 171});
    for (float at : {0.16f, 0.27f, 0.34f}) {
        AddKnock(mix, at,
                 {.seconds = 0.06f,
                  .gain = 0.35f,
                  .tau = 0.01f,
                  .resonance = 3.0f,
                  .cutoff = 1200,
                  .seed = static_cast<uint32_t>(180 + at * 100)});
    }
    return mix.ToClip("hit_plastic", kPeak);
}

std::shared_ptr<AudioClip> HitSteel() {
    // A steel barrier struck: a thud, then a long inharmonic ring of the rail.
    SynthBuffer mix(kRate, 1.4f, false);
    AddThud(mix, 0, Sweep{140, 60, 0.08f}, 0.05f, 191);
    mix.Add(0, 1.35f, [&](float t) {
        const float strike = std::min(1.0f, t / 0.002f);
        return strike * 0.5f *
               (Decay(t, 0.35f) * Sine(410, t) + 0.6f * Decay(t, 0.22f) * Sine(1132, t) +
                0.35f * Decay(t, 0.12f) * Sine(2214, t) + 0.2f * Decay(t, 0.06f) * Sine(3650, t));
    });
    return mix.ToClip("hit_steel", kPeak);
}

std::shared_ptr<AudioClip> HitCar() {
    // A car dented: the dull crump of its panel and a little glass tinkling after.
    SynthBuffer mix(kRate, 0.9f, false);
    AddThud(mix, 0, Sweep{110, 45, 0.12f}, 0.07f, 211);
    AddKnock(mix, 0,
             {.seconds = 0.3f,
              .gain = 0.9f,
              .tau = 0.05f,
              .resonance = 1.2f,
              .cutoff = 2100,
              .seed = 223});
    NoiseSource scatter(227);
    for (int i = 0; i < 6; ++i) {
        const float at = 0.06f + scatter.Uniform(0, 0.4f);
        const float f = scatter.Uniform(4000, 6500);
        mix.Add(at, 0.15f, [=](float t) { return 0.12f * Decay(t, 0.03f) * Sine(f, t); });
    }
    return mix.ToClip("hit_car", kPeak);
}

std::shared_ptr<AudioClip> QuietYardAmbience() {
    constexpr float kLoop = 8;
    SynthBuffer mix(kRate, kLoop, true);
    // Wind over an empty yard, rising and falling...
    NoiseSource air(241);
    StateVariableFilter gust(kRate, 0.5f);
    mix.AddSustained(1.0f, [&](float t) {
        const float swell = 0.55f + 0.45f * Sine(1 / kLoop, t) * Sine(2 / kLoop, t + 1);
        return 0.5f * swell * gust.Process(air.Next(), 500 + 250 * swell).band;
    });
    // ...and birds, more of them than where the machines work.
    NoiseSource scatter(251);
    for (int phrase = 0; phrase < 8; ++phrase) {
        float at = scatter.Uniform(phrase, phrase + 0.5f);
        const float base = scatter.Uniform(2800, 4600);
        for (int c = 0; c < 3; ++c) {
            const float seconds = scatter.Uniform(0.05f, 0.1f);
            AddChirp(mix, at, Sweep{base, base * scatter.Uniform(1.15f, 1.4f), seconds}, 0.14f);
            at += seconds + scatter.Uniform(0.03f, 0.08f);
        }
    }
    return mix.ToClip("ambient_menu", 0.6f);
}

std::shared_ptr<AudioClip> WorkshopAmbience() {
    constexpr float kLoop = 8;
    SynthBuffer mix(kRate, kLoop, true);
    // The room: a low air-handling rush and the hum of the lights (whole cycles a loop).
    NoiseSource room(261);
    LowPass rush1(300, kRate), rush2(300, kRate);
    mix.AddSustained(1.0f, [&](float) { return 3.0f * rush2.Process(rush1.Process(room.Next())); });
    mix.AddPeriodic([&](float t) { return 0.05f * Sine(100, t) + 0.02f * Sine(200, t); });
    // Somebody works in the next bay: a few spanner clanks and a ratchet.
    NoiseSource scatter(271);
    for (int i = 0; i < 3; ++i) {
        AddClank(mix, scatter.Uniform(2.6f * i, 2.6f * i + 1.2f), scatter.Uniform(600, 900), 0.1f);
    }
    const float ratchet = scatter.Uniform(4.5f, 5.5f);
    for (int k = 0; k < 8; ++k) AddClick(mix, ratchet + 0.07f * k, 0.08f, 280 + k);
    return mix.ToClip("ambient_garage", 0.6f);
}

}  // namespace gw
