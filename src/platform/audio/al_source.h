#pragma once
// One OpenAL source on a device, or nothing at all when there is no audible device: every
// call then does nothing, so a voice's logic never has to ask whether sound is on.

#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "platform/audio/audio_device.h"
#include "platform/audio/clip.h"

namespace gw {

class AlSource {
  public:
    AlSource() = default;
    // Logs and stays silent when the device has no source left to give.
    explicit AlSource(std::shared_ptr<AudioDevice> device);
    ~AlSource();
    AlSource(AlSource&& other) noexcept;
    AlSource& operator=(AlSource&& other) noexcept;

    // Plays the clip from its start.
    void Start(std::shared_ptr<const AudioClip> clip, bool loop);
    void Stop();
    void Pause();
    void Resume();

    void SetGain(float gain);
    void SetPitch(float pitch);
    void SetLoop(bool loop);
    // A position makes the source 3D, heard from there; none keeps it at the listener (2D).
    void SetPosition(std::optional<glm::vec3> position);

  private:
    bool Ready();
    void Release();

    std::shared_ptr<AudioDevice> device_;
    std::shared_ptr<const AudioClip> clip_;  // keeps the attached buffer's clip alive
    unsigned id_ = 0;
};

}  // namespace gw
