#include "platform/audio/audio_system.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/standard_clips.h"
#include "platform/core/engine.h"

namespace gw {
namespace {

AudioOutput gOutput = AudioOutput::Silent;

// Synthesised once per process: every engine of a test run shares the same clips.
const std::vector<std::shared_ptr<AudioClip>>& StandardClips() {
    static const auto clips = SynthesiseStandardClips();
    return clips;
}

[[maybe_unused]] const bool registered =
    RegisterEngineSystem(200, [](Engine& engine) { return std::make_unique<AudioSystem>(engine); });

}  // namespace

void SetAudioOutput(AudioOutput output) {
    gOutput = output;
}

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    device_ = gOutput == AudioOutput::Speakers   ? AudioDevice::OpenSpeakers()
              : gOutput == AudioOutput::Loopback ? AudioDevice::OpenLoopback()
                                                 : AudioDevice::OpenSilent();
    for (const auto& clip : StandardClips()) engine.assets().Register<AudioClip>(clip->name, clip);
}

void AudioSystem::Remove(AudioSource& source) {
    std::erase(sources_, &source);
}

void AudioSystem::AfterLateUpdate() {
    const float dt = engine_.time().unscaledDeltaTime;
    for (size_t i = 0; i < sources_.size(); ++i) {
        if (sources_[i]->isActiveAndEnabled()) sources_[i]->Advance(dt);
    }
}

}  // namespace gw
