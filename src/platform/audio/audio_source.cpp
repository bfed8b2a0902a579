/*
 * Connects a component's plain fields to the voice that does the playing. Awake makes the voice
 * and joins the audio system, which then calls Advance on active sources after each late update.
 * Sync copies the fields across on each such step and before a sound starts, so the game may
 * change them at any time. Until Awake has run there is no voice, and the playback calls do
 * nothing.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {

void AudioSource::Awake() {
    AudioSystem* audio = engine().system<AudioSystem>();
    // Without an audio system the voice gets a null device and is still created.
    voice_ = std::make_unique<AudioVoice>(audio ? audio->device() : nullptr);
    if (audio) audio->Add(*this);
    Sync();
}

void AudioSource::OnDestroy() {
    // The system keeps plain pointers, so a source that stayed listed would dangle.
    if (AudioSystem* audio = engine().system<AudioSystem>()) audio->Remove(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // Enabling again starts the sound only when playOnAwake is set.
    if (voice_) voice_->Stop();
}

void AudioSource::Sync() {
    if (!voice_) return;
    // Sync runs every frame, so the clip is handed over only when it differs.
    if (voice_->clip() != clip.asset) voice_->SetClip(clip.asset);
    voice_->SetVolume(volume);
    voice_->SetPitch(pitch);
    voice_->SetLoop(loop);
    voice_->SetMute(mute);
    // The blend acts as a switch, not a mix: 0.5 still plays at the listener, 0.6 plays from the
    // object.
    if (spatialBlend > 0.5f)
        voice_->SetPosition(transform().position());
    else
        voice_->SetPosition(std::nullopt);
}

void AudioSource::Play() {
    if (!voice_) return;  // not awake yet: an inactive object makes no sound
    // Fields set just before this call count from the first sound, not from the next frame.
    Sync();
    voice_->Play();
}

void AudioSource::Stop() {
    if (voice_) voice_->Stop();
}

void AudioSource::Pause() {
    if (voice_) voice_->Pause();
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
    if (!voice_ || !oneShot) return;
    Sync();
    voice_->PlayOneShot(oneShot.asset, volumeScale);
}

void AudioSource::Advance(float dt) {
    if (!voice_) return;
    Sync();
    voice_->Advance(dt);
}

GW_REGISTER_COMPONENT(AudioSource) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatialBlend", &AudioSource::spatialBlend);
    t.op("Play", &AudioSource::Play).op("Stop", &AudioSource::Stop);
}

}  // namespace gw
