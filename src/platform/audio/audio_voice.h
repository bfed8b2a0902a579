#pragma once
// A sound source: one main clip with volume, pitch, loop and mute, plus any number of
// overlapping one-shots. Its playing state is kept in game time, not read back from the sound
// hardware: the owner calls Advance(dt) every frame, and a clip that does not loop stops
// playing after length / pitch seconds of it. So isPlaying() is the same with speakers, with
// a loopback device, on a silent device and with no device at all.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/al_source.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/clip.h"

namespace gw {

class AudioVoice {
  public:
    // Without a device (or on a silent one) the voice keeps its state and timing only.
    explicit AudioVoice(std::shared_ptr<AudioDevice> device = nullptr);
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // The clip Play() plays. Changing it stops the clip playing now; one-shots play on.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    void SetVolume(float volume);  // clamped to [0, 1]
    float volume() const { return volume_; }
    // Speed and pitch together: 2 plays an octave higher in half the time. Negative values
    // count as 0, which holds the sound where it is.
    void SetPitch(float pitch);
    float pitch() const { return pitch_; }
    void SetLoop(bool loop);
    bool loop() const { return loop_; }
    // A muted voice is silent but still plays and advances.
    void SetMute(bool mute);
    bool mute() const { return mute_; }
    // A position makes the voice 3D, heard from there; none (the default) plays it at the
    // listener. One-shots started later take the same position.
    void SetPosition(std::optional<glm::vec3> position);
    const std::optional<glm::vec3>& position() const { return position_; }

    // Plays the clip from its start, again if it is playing. On a paused voice it resumes
    // everything instead, and starts the clip only if it was not playing. Without a clip, or
    // with an empty one, the clip does not play.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Holds the clip and the one-shots where they are, until Play() or UnPause().
    void Pause();
    void UnPause();
    // Plays `clip` once at volume x volumeScale over whatever else plays; the main clip does
    // not change. A paused voice resumes first. Beyond kMaxOneShots at once, the oldest
    // one-shot is cut off.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    static constexpr size_t kMaxOneShots = 16;

    // The clip or a one-shot is sounding (a paused voice is not playing).
    bool isPlaying() const { return !paused_ && (clipPlaying_ || !oneShots_.empty()); }
    bool isPaused() const { return paused_; }
    // Position in the clip, seconds of the clip's own time; 0 when stopped.
    float time() const { return time_; }
    size_t oneShotCount() const { return oneShots_.size(); }
    // The named clip is sounding, as the main clip or as a one-shot.
    bool IsSounding(std::string_view clipName) const;

    // Moves playback on by `dt` seconds of the owner's clock, times the pitch.
    void Advance(float dt);

  private:
    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        float volumeScale;
        float time;
        AlSource source;
    };

    float Gain(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    void StopClip();

    std::shared_ptr<AudioDevice> device_;
    AlSource source_;
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    std::optional<glm::vec3> position_;
    bool clipPlaying_ = false;
    bool paused_ = false;
    float time_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace gw
