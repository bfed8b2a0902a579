#pragma once
// The sound output, and the listener every source is heard by. A device is one of:
//   Speakers - the system's output through OpenAL;
//   Loopback - OpenAL mixing into memory on request, for tests and capture;
//   Silent   - no output at all (headless runs, or no sound card): sources keep their state
//              and timing, they are just not heard.
// Sources share the device (std::shared_ptr), so it outlives every source made on it.
// World positions are the game's (Y up, +Z forward, +X right); the device turns them into
// OpenAL's right-handed frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/clip.h"

namespace gw {

enum class AudioOutput { Speakers, Loopback, Silent };

class AudioDevice {
  public:
    // The named output, or the system's default when the name is empty. When it cannot be
    // opened, logs one line saying so and returns a silent device: the game plays on mute.
    static std::shared_ptr<AudioDevice> OpenSpeakers(const std::string& deviceName = "");
    // Mixes stereo 16-bit frames into memory when Render is called. Silent, with a log line,
    // when the OpenAL library lacks the loopback extension.
    static std::shared_ptr<AudioDevice> OpenLoopback(int sampleRate = 44100);
    static std::shared_ptr<AudioDevice> OpenSilent();

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    AudioOutput output() const;
    bool audible() const { return output() != AudioOutput::Silent; }

    // The listener's volume scales every source: the game's master sound switch. Both are
    // kept on a silent device too, so settings read back the same everywhere.
    void SetListenerVolume(float volume);  // clamped to [0, 1]
    float listenerVolume() const;
    void SetListenerMuted(bool muted);
    bool listenerMuted() const;
    // Where 3D sources are heard from.
    void SetListenerPose(glm::vec3 position, glm::vec3 forward, glm::vec3 up);

    // Loopback only: mixes the next `frames` frames of every playing source into interleaved
    // stereo samples (2 x frames values). Empty on other outputs.
    std::vector<int16_t> Render(int frames);
    // The loopback mix rate; 0 on other outputs (the system picks its own).
    int sampleRate() const;

    // Clips uploaded to the sound hardware so far. A clip is uploaded the first time it is
    // played and kept while it lives; a freed clip's buffer is released at the next upload.
    size_t uploadedClipCount() const;

  private:
    friend class AlSource;
    struct Impl;

    explicit AudioDevice(std::unique_ptr<Impl> impl);
    // Makes this device's context current for the OpenAL calls that follow.
    void MakeCurrent();
    // The OpenAL buffer holding the clip, uploading it on first use; 0 for an empty clip.
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void ApplyListenerGain();

    std::unique_ptr<Impl> impl_;
};

// The game's frame (+X right, Y up, +Z forward) is left-handed; OpenAL's is right-handed.
glm::vec3 ToOpenAlFrame(glm::vec3 v);

}  // namespace gw
