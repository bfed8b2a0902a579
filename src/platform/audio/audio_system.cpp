#include "platform/audio/audio_system.h"

#include <map>
#include <optional>
#include <utility>

#include "platform/audio/audio_source.h"
#include "platform/audio/standard_clips.h"
#include "platform/audio/synth.h"
#include "platform/core/engine.h"

namespace gw {
namespace {

AudioOutput gOutput = AudioOutput::Silent;

// Each clip is synthesised the first time a scene names it, once per process: every engine
// of a run shares it, and a run pays only for the clips it uses.
// Without a device only a clip's length matters, so silent runs skip the sound itself.
std::shared_ptr<AudioClip> StandardClip(const std::string& name, bool timingOnly) {
    static std::map<std::pair<std::string, bool>, std::shared_ptr<AudioClip>> made;
    auto it = made.find({name, timingOnly});
    if (it != made.end()) return it->second;
    std::optional<TimingOnlySynthesis> timing;
    if (timingOnly) timing.emplace();
    std::shared_ptr<AudioClip> clip = SynthesiseStandardClip(name);
    if (clip) made.emplace(std::pair{name, timingOnly}, clip);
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
    const bool timingOnly = device_->output() == AudioOutput::Silent;
    engine.assets().SetLoader<AudioClip>([timingOnly](AssetLibrary&, const std::string& name) {
        return StandardClip(name, timingOnly);
    });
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
