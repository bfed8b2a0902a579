/*
 * Synthesises the built-in clips. Each recipe makes a SynthBuffer of a fixed length, draws notes,
 * noise and events into it, and has ToClip scale the result to a peak and name it. One-shot
 * recipes choose their holds and releases to end inside the buffer; looping ones either fit whole
 * cycles into the loop, cross-fade their noise, or let late events wrap. Recipes() and
 * StandardClipNames() are parallel lists: a name is looked up in one and its index picks the
 * function from the other, so both must keep the same order.
 */
#include "platform/audio/standard_clips.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/clip_recipes.h"
#include "platform/audio/synth.h"
#include "platform/audio/work_clips.h"

namespace gw {
namespace {

using namespace recipes;

// A truck-horn note: it starts a little flat and bends up to pitch, as a horn's reed does.
Note HornNote(float frequency, float hold, float bendCents, float sawMix, float cutoff) {
    // The bend is in cents below the target: 30 cents under 349.2 Hz starts the note at about
    // 343.2 Hz, and the sweep reaches 349.2 after 80 ms.
    return {.pitch = {frequency * std::exp2(-bendCents / 1200.0f), frequency, 0.08f},
            .hold = hold,
            .envelope = {0.02f, 0.06f, 0.85f, 0.09f},
            .sawMix = sawMix,
            .cutoff = Steady(cutoff)};
}

std::shared_ptr<AudioClip> TwoToneHorn() {
    SynthBuffer mix(kRate, 1.0f, false);
    // Both notes start together, a major third apart. Each lasts its hold plus HornNote's 0.09 s
    // release, 0.94 s in all, so it has died away before the 1 s mix ends.
    for (float f : {349.2f, 440.0f}) AddNote(mix, 0, HornNote(f, 0.85f, 30, 0.6f, 2600));
    return mix.ToClip("horn0", kPeak);
}

std::shared_ptr<AudioClip> DeepAirHorn() {
    SynthBuffer mix(kRate, 1.4f, false);
    // A low major triad with a deep bend: 80 cents takes the 138.6 Hz note down to about 132.3 Hz
    // at its start. The mostly saw blend is kept dark by the 1500 Hz cutoff.
    for (float f : {138.6f, 174.6f, 207.7f}) AddNote(mix, 0, HornNote(f, 1.2f, 80, 0.85f, 1500));
    // The rush of air through the trumpets.
    NoiseSource air(3);
    StateVariableFilter breath(kRate, 0.7f);
    const Envelope env{0.03f, 0.1f, 0.6f, 0.1f};
    // The 1.3 s is the 1.2 s hold passed to the envelope plus its 0.1 s release; a change to one
    // needs the other changed too.
    mix.Add(0, 1.3f, [&](float t) {
        return 0.15f * env.At(t, 1.2f) * breath.Process(air.Next(), 900).band;
    });
    return mix.ToClip("horn1", kPeak);
}

std::shared_ptr<AudioClip> ShortBeep() {
    SynthBuffer mix(kRate, 0.3f, false);
    // A bend of 0 makes the sweep start on its target, so these notes are steady from the first
    // sample.
    for (float f : {587.3f, 740.0f}) AddNote(mix, 0, HornNote(f, 0.2f, 0, 0.2f, 3500));
    return mix.ToClip("horn2", kBrightPeak);
}

std::shared_ptr<AudioClip> MusicalHorn() {
    // MIDI numbers of a C major chord: G4, C5, E5, G5, E5, G5.
    const float notes[] = {67, 72, 76, 79, 76, 79};
    constexpr float kStep = 0.14f;
    // The last note starts at 5 x 0.14 = 0.7 s and lasts 0.4 + 0.09 s, ending at 1.19 s of the 1.2
    // s mix.
    SynthBuffer mix(kRate, 5 * kStep + 0.5f, false);
    for (int i = 0; i < 6; ++i) {
        // The shorter notes last 0.11 + 0.09 = 0.2 s against a step of 0.14 s, so each one's
        // release runs under the start of the next.
        const float hold = i == 5 ? 0.4f : 0.11f;
        AddNote(mix, i * kStep, HornNote(NoteHz(notes[i]), hold, 20, 0.4f, 3000));
    }
    return mix.ToClip("horn3", kBrightPeak);
}

std::shared_ptr<AudioClip> AirBrake() {
    SynthBuffer mix(kRate, 0.75f, false);
    NoiseSource valve(11);
    LowPass thump(600, kRate);
    // A 30 ms thump of dulled noise, five time constants long, opens the sound just ahead of the
    // hiss.
    mix.Add(0, 0.03f,
            [&](float t) { return 2.0f * Decay(t, 0.006f) * thump.Process(valve.Next()); });
    // Escaping air: hiss whose colour falls as the pressure drops; the squared envelope dies
    // away fast, like a real release.
    NoiseSource air(7);
    StateVariableFilter hiss(kRate, 0.7f);
    const Envelope env{0.004f, 0.08f, 0.6f, 0.55f};
    const Sweep colour{5500, 2400, 0.6f};
    mix.Add(0.01f, 0.7f, [&](float t) {
        const auto f = hiss.Process(air.Next(), colour.At(t));
        // By 0.12 s the envelope sits at its sustain of 0.6, and the 0.55 s release then reaches
        // zero at 0.67 s, inside the 0.7 s drawn. Squaring turns 0.6 into 0.36 and the halfway
        // level 0.3 into 0.09.
        const float e = env.At(t, 0.12f);
        return e * e * (f.band + 0.2f * f.high);
    });
    return mix.ToClip("airbrake", kPeak);
}

std::shared_ptr<AudioClip> HydraulicHum() {
    SynthBuffer mix(kRate, 2.0f, true);
    // The pump's ripple, 10 pulses a second (a whole number per loop).
    auto ripple = [](float t) { return 1.0f + 0.3f * Sine(10, t); };
    Oscillator motor(Waveform::Saw, kRate);
    Oscillator whine(Waveform::Sine, kRate);
    StateVariableFilter body(kRate, 1.2f);
    // AddPeriodic needs whole cycles per loop: in 2 s the motor makes 220, the whine 880 and the
    // ripple 20. A new frequency here must keep that, or the seam will be heard.
    mix.AddPeriodic([&](float t) {
        return ripple(t) *
               (0.8f * body.Process(motor.Next(110), 700).low + 0.15f * whine.Next(440));
    });
    NoiseSource oil(23);
    StateVariableFilter flow(kRate, 1.5f);
    // Noise has no cycle to close, so it cross-fades over 0.3 s instead. The ripple does repeat
    // with the loop, so the overrun and the start it blends into swell in step.
    mix.AddSustained(
        0.3f, [&](float t) { return 0.5f * ripple(t) * flow.Process(oil.Next(), 1300).band; });
    return mix.ToClip("hydraulic", kPeak);
}

std::shared_ptr<AudioClip> Door() {
    SynthBuffer mix(kRate, 0.45f, false);
    AddClick(mix, 0, 1.0f, 41);
    // The thud follows the first click by 12 ms and runs for 6 x 0.06 = 0.36 s, so the quieter
    // second click at 90 ms falls on top of it.
    AddThud(mix, 0.012f, Sweep{120, 55, 0.12f}, 0.06f, 43);
    AddClick(mix, 0.09f, 0.5f, 47);
    return mix.ToClip("door", kPeak);
}

std::shared_ptr<AudioClip> CarAlarm() {
    SynthBuffer mix(kRate, 3.2f, true);
    const Envelope env{0.004f, 0, 1, 0.02f};
    // Four rising whoops, then eight fast alternating beeps.
    for (int i = 0; i < 4; ++i) {
        // Each whoop lasts 0.36 + 0.02 = 0.38 s of its 0.4 s slot, which leaves a short gap before
        // the next. The four fill the first 1.6 s.
        AddNote(mix, 0.4f * i,
                {.pitch = {650, 1700, 0.36f},
                 .hold = 0.36f,
                 .envelope = env,
                 .sawMix = 0.3f,
                 .cutoff = Steady(3500)});
    }
    for (int i = 0; i < 8; ++i) {
        const float f = i % 2 == 0 ? 1300.0f : 900.0f;
        // The last beep starts at 3.0 s and ends at 3.19 s, just before the 3.2 s loop point, so
        // no note is carried over the seam.
        AddNote(mix, 1.6f + 0.2f * i,
                {.pitch = Steady(f),
                 .hold = 0.17f,
                 .envelope = env,
                 .sawMix = 0.3f,
                 .cutoff = Steady(3500)});
    }
    return mix.ToClip("alarm", kBrightPeak);
}

std::shared_ptr<AudioClip> Success() {
    SynthBuffer mix(kRate, 1.8f, false);
    const float arpeggio[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) AddBell(mix, 0.1f * i, NoteHz(arpeggio[i]), 0.25f, 0.6f);
    // The top C arrives one step after the arpeggio and rings longest: 4 x 0.35 = 1.4 s from 0.3
    // s, ending at 1.7 s of 1.8.
    AddBell(mix, 0.3f, NoteHz(84), 0.35f, 0.8f);
    return mix.ToClip("success", kPeak);
}

std::shared_ptr<AudioClip> Failure() {
    SynthBuffer mix(kRate, 1.8f, false);
    // A muted trombone sliding down: each note's filter opens, "wah".
    const Envelope env{0.02f, 0.1f, 0.8f, 0.12f};
    // The sweep runs on each note's own time, so the filter starts closed again at every note,
    // then stays at 1500 Hz once 0.2 s have passed.
    const Sweep wah{350, 1500, 0.2f};
    const float notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        // Steps of 0.32 s are shorter than the 0.25 + 0.12 s notes, so neighbours overlap
        // slightly. The last one starts at 0.96 s and ends at 1.78 s, within the mix.
        AddNote(mix, 0.32f * i,
                {.pitch = Steady(NoteHz(notes[i])),
                 .hold = last ? 0.7f : 0.25f,
                 .envelope = env,
                 .sawMix = 0.8f,
                 .cutoff = wah,
                 .vibratoCents = last ? 30.0f : 0.0f});
    }
    return mix.ToClip("failure", kBrightPeak);
}

std::shared_ptr<AudioClip> Buy() {
    SynthBuffer mix(kRate, 0.45f, false);
    // A coin: a short high square note jumping a fourth up, the second ringing out.
    AddNote(mix, 0,
            {.pitch = Steady(NoteHz(83)),
             .hold = 0.06f,
             .envelope = {0.002f, 0, 1, 0.01f},
             .cutoff = Steady(5000)});
    // This starts at 0.07 s, just as the first note's 0.06 s hold and 0.01 s release run out. With
    // sawMix left at 0, both are pure square.
    AddNote(mix, 0.07f,
            {.pitch = Steady(NoteHz(88)),
             .hold = 0.05f,
             .envelope = {0.002f, 0, 1, 0.3f},
             .cutoff = Steady(5000)});
    return mix.ToClip("buy", kBrightPeak);
}

std::shared_ptr<AudioClip> Error() {
    SynthBuffer mix(kRate, 0.35f, false);
    const Envelope env{0.005f, 0, 1, 0.02f};
    // Two slightly detuned tones beat against each other: a harsh "nope" buzz, twice.
    for (float at : {0.0f, 0.18f}) {
        // The fundamentals beat 7 times a second, about once in a 0.14 s burst, while higher
        // harmonics beat faster: the third at 21 times a second.
        for (float f : {150.0f, 157.0f}) {
            AddNote(mix, at,
                    {.pitch = Steady(f),
                     .hold = 0.12f,
                     .envelope = env,
                     .sawMix = 0.5f,
                     .cutoff = Steady(1400)});
        }
    }
    return mix.ToClip("error", kPeak);
}

std::shared_ptr<AudioClip> Box() {
    SynthBuffer mix(kRate, 0.4f, false);
    AddThud(mix, 0, Sweep{150, 50, 0.1f}, 0.06f, 53);
    // The hollow knock of the crate's boards.
    AddKnock(mix, 0,
             {.seconds = 0.3f,
              .gain = 0.5f,
              .tau = 0.04f,
              .resonance = 1.2f,
              .cutoff = 700,
              .seed = 59});
    return mix.ToClip("box", kPeak);
}

std::shared_ptr<AudioClip> EngineIdle() {
    // A four-cylinder diesel at 750 rpm fires 25 times a second; 50 firings make the loop.
    constexpr float kFiring = 25;
    SynthBuffer mix(kRate, 2.0f, true);
    Oscillator crank(Waveform::Saw, kRate);
    Oscillator sub(Waveform::Sine, kRate);
    StateVariableFilter body(kRate, 2.0f);
    // Every part closes over the 2 s loop: 50 crank cycles, 100 of the sub tone and 3 of the
    // wobble.
    mix.AddPeriodic([&](float t) {
        const float wobble = 1 + 0.1f * Sine(1.5f, t);
        return wobble *
               (0.6f * body.Process(crank.Next(kFiring), 260).low + 0.4f * sub.Next(2 * kFiring));
    });
    // Each firing knocks, a little unevenly, as a real diesel does.
    NoiseSource scatter(31);
    for (int k = 0; k < 50; ++k) {
        // The delay only ever pushes a knock later, by under 2 ms. The last one starts near 1.96 s
        // and ends before 2 s.
        const float at = k / kFiring + scatter.Uniform(0, 0.002f);
        const float level = scatter.Uniform(0.5f, 1.0f);
        // A seed of its own gives each knock different noise; one shared seed would repeat the
        // same burst 50 times.
        NoiseSource noise(100 + k);
        StateVariableFilter knock(kRate, 1.0f);
        mix.Add(at, 0.035f, [&](float t) {
            return level * (0.5f * Decay(t, 0.006f) * knock.Process(noise.Next(), 1700).band +
                            0.6f * Decay(t, 0.012f) * Sine(55, t));
        });
    }
    return mix.ToClip("engine", kPeak);
}

std::shared_ptr<AudioClip> ConstructionSiteAmbience() {
    constexpr float kLoop = 8;
    SynthBuffer mix(kRate, kLoop, true);
    // Distant traffic and machinery: a rumble that swells twice a loop.
    NoiseSource ground(61);
    LowPass rumble1(220, kRate), rumble2(220, kRate);
    // kLoop is a float, so 2 / kLoop is 0.25 Hz; with an integer it would be 0 and the swell would
    // vanish. Two low-passes in series cut the highs twice as steeply as one.
    mix.AddSustained(1.0f, [&](float t) {
        return (0.8f + 0.2f * Sine(2 / kLoop, t)) * 5.0f *
               rumble2.Process(rumble1.Process(ground.Next()));
    });
    // A far-off diesel working (300 cycles a loop).
    Oscillator drone(Waveform::Saw, kRate);
    LowPass drone1(160, kRate), drone2(160, kRate);
    mix.AddPeriodic([&](float t) {
        return 0.12f * (0.7f + 0.3f * Sine(1 / kLoop, t)) *
               drone2.Process(drone1.Process(drone.Next(37.5f)));
    });
    // A light breeze.
    NoiseSource air(67);
    StateVariableFilter breeze(kRate, 0.6f);
    mix.AddSustained(1.0f, [&](float t) {
        return 0.06f * (0.6f + 0.4f * Sine(1 / kLoop, t)) * breeze.Process(air.Next(), 900).band;
    });
    // Now and then metal clanks far away, and birds sing in short phrases. Events that run past
    // the end continue at the start of the loop.
    NoiseSource scatter(71);
    // One clank falls in the first 1.5 s of each 2 s window. The last can start as late as 7.5 s
    // and sound for 0.8 s, past the 8 s end.
    for (int i = 0; i < 4; ++i) {
        AddClank(mix, scatter.Uniform(2.0f * i, 2.0f * i + 1.5f), scatter.Uniform(250, 500), 0.15f);
    }
    for (int phrase = 0; phrase < 5; ++phrase) {
        float at = scatter.Uniform(1.6f * phrase, 1.6f * phrase + 0.8f);
        const float base = scatter.Uniform(2600, 4200);
        // The cast drops the fraction, so the draw gives 0 to 3 and a phrase has 2 to 5 chirps.
        const int chirps = 2 + static_cast<int>(scatter.Uniform(0, 3.99f));
        for (int c = 0; c < chirps; ++c) {
            const float seconds = scatter.Uniform(0.05f, 0.11f);
            const bool rising = scatter.Next() > 0;
            // The upper end of the glide: a base of 3000 Hz gives 3600 to 4500. Falling chirps
            // swap the two ends, so a phrase keeps to one range.
            const float far = base * scatter.Uniform(1.2f, 1.5f);
            AddChirp(mix, at, rising ? Sweep{base, far, seconds} : Sweep{far, base, seconds},
                     0.12f);
            // Moving on by the chirp's own length plus 30 to 100 ms keeps the chirps of a phrase
            // from overlapping.
            at += seconds + scatter.Uniform(0.03f, 0.1f);
        }
    }
    return mix.ToClip("ambient", 0.7f);
}

using ClipRecipe = std::shared_ptr<AudioClip> (*)();

// Entry i must make the clip named by entry i of StandardClipNames(), so add, remove or move
// entries in both lists together.
const std::vector<ClipRecipe>& Recipes() {
    static const std::vector<ClipRecipe> recipes = {TwoToneHorn,
                                                    DeepAirHorn,
                                                    ShortBeep,
                                                    MusicalHorn,
                                                    AirBrake,
                                                    HydraulicHum,
                                                    Door,
                                                    CarAlarm,
                                                    Success,
                                                    Failure,
                                                    Buy,
                                                    Error,
                                                    Box,
                                                    EngineIdle,
                                                    ConstructionSiteAmbience,
                                                    EngineStart,
                                                    ReverseBeep,
                                                    TyresOnGravel,
                                                    HitPlastic,
                                                    HitSteel,
                                                    HitCar,
                                                    QuietYardAmbience,
                                                    WorkshopAmbience};
    return recipes;
}

}  // namespace

const std::vector<std::string>& StandardClipNames() {
    static const std::vector<std::string> names = {
        "horn0",       "horn1",     "horn2",   "horn3",        "airbrake",      "hydraulic",
        "door",        "alarm",     "success", "failure",      "buy",           "error",
        "box",         "engine",    "ambient", "engine_start", "reverse_beep",  "tyres_gravel",
        "hit_plastic", "hit_steel", "hit_car", "ambient_menu", "ambient_garage"};
    return names;
}

std::shared_ptr<AudioClip> SynthesiseStandardClip(std::string_view name) {
    const auto& names = StandardClipNames();
    for (size_t i = 0; i < names.size(); ++i) {
        // "door" is at index 6 in both lists, so it runs Door. Nothing is cached here: each call
        // synthesises the clip anew, and the caller keeps it to share it.
        if (names[i] == name) return Recipes()[i]();
    }
    return nullptr;
}

std::vector<std::shared_ptr<AudioClip>> SynthesiseStandardClips() {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (ClipRecipe recipe : Recipes()) clips.push_back(recipe());
    return clips;
}

}  // namespace gw
