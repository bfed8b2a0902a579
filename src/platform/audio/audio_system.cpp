#include "platform/audio/audio_system.h"

#include <map>

#include "platform/audio/audio_source.h"
#include "platform/audio/standard_clips.h"
#include "platform/core/engine.h"

namespace gw {
namespace {

AudioOutput gOutput = AudioOutput::Silent;

// Each clip is synthesised the first time a scene names it, once per process: every engine
// of a run shares it, and a run pays only for the clips it uses.
std::shared_ptr<AudioClip> StandardClip(AssetLibrary&, const std::string& name) {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> made;
    auto it = made.find(name);
    if (it != made.end()) return it->second;
    std::shared_ptr<AudioClip> clip = SynthesiseStandardClip(name);
    if (clip) made.emplace(name, clip);
    return clip;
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
    engine.assets().SetLoader<AudioClip>(StandardClip);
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
