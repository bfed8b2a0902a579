#pragma once
// The sound source of an object: a clip with volume, pitch and loop, played, stopped and
// layered with one-shots by the game. Its fields are plain so the game can set them
// between calls (a pitch change is heard on the next frame, like any engine of this kind).
// Without a sound device it keeps the same playing state, so headless runs can test it.

#include <memory>

#include "platform/audio/audio_voice.h"
#include "platform/audio/clip.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"

namespace gw {

template <>
struct AssetTraits<AudioClip> {
    static constexpr std::string_view prefix = "clip";
};

class AudioSource : public Component {
  public:
    AssetRef<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    // 0 plays at the listener, 1 from the object's position.
    float spatialBlend = 0;

    void Play();
    void Stop();
    void Pause();
    void PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1);
    bool isPlaying() const { return voice_ && voice_->isPlaying(); }
    bool IsSounding(std::string_view clipName) const {
        return voice_ && voice_->IsSounding(clipName);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Carries the fields to the voice and moves playback on; the audio service calls it.
    void Advance(float dt);

  private:
    void Sync();
    std::unique_ptr<AudioVoice> voice_;
};

}  // namespace gw
