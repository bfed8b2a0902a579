#pragma once
// The sound service of an engine: the output device, the game's clips in the asset library
// ("clip:horn0"), and every audio source advanced once a frame on the unscaled clock, so
// sounds play on while the game is paused.

#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/engine_system.h"

namespace gw {

class AudioSource;
class Engine;

// Which device engines open; set by the executable before it makes its engine. Silent (no
// device, same states) unless a window run asks for speakers.
void SetAudioOutput(AudioOutput output);

class AudioSystem : public EngineSystem {
  public:
    explicit AudioSystem(Engine& engine);
    void AfterLateUpdate() override;
    const std::shared_ptr<AudioDevice>& device() const { return device_; }
    void Add(AudioSource& source) { sources_.push_back(&source); }
    void Remove(AudioSource& source);

  private:
    Engine& engine_;
    std::shared_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
};

}  // namespace gw
