// Start-up cost of the built-in sounds, and the per-frame cost of keeping voices' time.
#include <benchmark/benchmark.h>

#include "platform/audio/audio_voice.h"
#include "platform/audio/standard_clips.h"

namespace {

void BM_SynthesiseStandardClips(benchmark::State& state) {
    size_t samples = 0;
    for (auto _ : state) {
        auto clips = gw::SynthesiseStandardClips();
        samples = 0;
        for (auto& clip : clips) samples += clip->samples.size();
        benchmark::DoNotOptimize(clips);
    }
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_SynthesiseStandardClips)->Unit(benchmark::kMillisecond);

// 64 voices with a looping clip and a one-shot each, advanced one frame, on a silent device.
void BM_AdvanceVoices(benchmark::State& state) {
    auto clip = std::make_shared<gw::AudioClip>();
    clip->sampleRate = 22050;
    clip->samples.assign(22050, 0);
    std::vector<std::unique_ptr<gw::AudioVoice>> voices;
    for (int i = 0; i < 64; ++i) {
        voices.push_back(std::make_unique<gw::AudioVoice>(gw::AudioDevice::OpenSilent()));
        voices.back()->SetClip(clip);
        voices.back()->SetLoop(true);
        voices.back()->Play();
    }
    for (auto _ : state) {
        for (auto& voice : voices) {
            voice->PlayOneShot(clip);
            voice->Advance(0.02f);
        }
    }
}
BENCHMARK(BM_AdvanceVoices)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
