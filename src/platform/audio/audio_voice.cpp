/*
 * Plays one main clip with a limited number of one-shots layered over it. The voice keeps its own
 * clock: Advance, not the device, decides when a sound has ended, so playing state is the same
 * with or without output. Setters store a value and pass it on to the OpenAL sources.
 */
#include "platform/audio/audio_voice.h"

#include <algorithm>
#include <cmath>

namespace gw {
namespace {

// A zero length must be kept out, since Advance wraps loops with fmod by the length.
bool Playable(const std::shared_ptr<const AudioClip>& clip) {
    return clip && clip->length() > 0;
}

}  // namespace

// The parameter has been moved from, so source_ is built from the member; device_ must therefore
// be declared before it.
AudioVoice::AudioVoice(std::shared_ptr<AudioDevice> device)
    : device_(std::move(device)), source_(device_) {
    source_.SetPosition(position_);
}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again leaves it playing; a different one stops the main clip but not
    // the one-shots.
    if (clip == clip_) return;
    StopClip();
    clip_ = std::move(clip);
}

void AudioVoice::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    source_.SetGain(Gain(1));
    for (auto& shot : oneShots_) shot.source.SetGain(Gain(shot.volumeScale));
}

void AudioVoice::SetPitch(float pitch) {
    // Pitch 0 freezes the clock, so nothing ends until it rises.
    pitch_ = std::max(0.0f, pitch);
    source_.SetPitch(pitch_);
    for (auto& shot : oneShots_) shot.source.SetPitch(pitch_);
}

void AudioVoice::SetLoop(bool loop) {
    loop_ = loop;
    source_.SetLoop(loop);
}

void AudioVoice::SetMute(bool mute) {
    mute_ = mute;
    SetVolume(volume_);
}

void AudioVoice::SetPosition(std::optional<glm::vec3> position) {
    position_ = position;
    // One-shots already playing keep the position they started with.
    source_.SetPosition(position_);
}

// Resumes a paused clip where it was, but restarts one that is already playing.
void AudioVoice::Play() {
    if (paused_) {
        UnPause();
        if (clipPlaying_) return;  // resumed where it was held
    }
    if (!Playable(clip_)) return;
    time_ = 0;
    clipPlaying_ = true;
    source_.SetGain(Gain(1));
    source_.SetPitch(pitch_);
    source_.Start(clip_, loop_);
}

void AudioVoice::Stop() {
    StopClip();
    oneShots_.clear();
    paused_ = false;
}

void AudioVoice::StopClip() {
    source_.Stop();
    clipPlaying_ = false;
    time_ = 0;
}

void AudioVoice::Pause() {
    if (paused_) return;
    paused_ = true;
    source_.Pause();
    for (auto& shot : oneShots_) shot.source.Pause();
}

void AudioVoice::UnPause() {
    if (!paused_) return;
    paused_ = false;
    source_.Resume();
    for (auto& shot : oneShots_) shot.source.Resume();
}

void AudioVoice::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (paused_) UnPause();
    if (!Playable(clip)) return;
    // New shots are added at the back, so the front one is the oldest.
    if (oneShots_.size() >= kMaxOneShots) oneShots_.erase(oneShots_.begin());
    const float scale = std::max(0.0f, volumeScale);
    AlSource source(device_);
    source.SetGain(Gain(scale));
    source.SetPitch(pitch_);
    source.SetPosition(position_);
    // Must come before the push below, which moves the clip away.
    source.Start(clip, false);
    oneShots_.push_back({std::move(clip), scale, 0, std::move(source)});
}

void AudioVoice::Advance(float dt) {
    // Written as a negation so that a NaN step is refused too.
    if (paused_ || !(dt > 0)) return;
    const float step = dt * pitch_;
    if (clipPlaying_) {
        time_ += step;
        const float length = clip_->length();
        if (time_ >= length) {
            if (loop_) {
                // Keeps the overshoot so loops stay in time: 2.03 s into a 2 s clip becomes 0.03
                // s.
                time_ = std::fmod(time_, length);
            } else {
                StopClip();
            }
        }
    }
    std::erase_if(oneShots_, [step](OneShot& shot) {
        shot.time += step;
        return shot.time >= shot.clip->length();
    });
}

bool AudioVoice::IsSounding(std::string_view clipName) const {
    if (paused_) return false;
    if (clipPlaying_ && clip_ && clip_->name == clipName) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& shot) { return shot.clip->name == clipName; });
}

}  // namespace gw
