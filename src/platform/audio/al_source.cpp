/*
 * Wraps one OpenAL source as a move-only owner. A nonzero id_ means there is a source and device_
 * is set; the calls that touch OpenAL go through Ready, which checks this and makes the device's
 * context current. Start attaches the clip's shared buffer and holds the clip for as long as the
 * buffer may be in use.
 */
#include "platform/audio/al_source.h"

#include <AL/al.h>

#include <utility>

#include "platform/log/log.h"

namespace gw {

AlSource::AlSource(std::shared_ptr<AudioDevice> device) {
    if (!device || !device->audible()) return;
    device->MakeCurrent();
    // Clears any older error, so the check below reports on alGenSources alone.
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("Audio: out of OpenAL sources; a sound plays silent.");
        return;
    }
    device_ = std::move(device);
    id_ = id;
}

AlSource::~AlSource() {
    Release();
}

AlSource::AlSource(AlSource&& other) noexcept
    : device_(std::move(other.device_)),
      clip_(std::move(other.clip_)),
      id_(std::exchange(other.id_, 0)) {}

AlSource& AlSource::operator=(AlSource&& other) noexcept {
    if (this != &other) {
        Release();
        device_ = std::move(other.device_);
        clip_ = std::move(other.clip_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void AlSource::Release() {
    // The source goes first: dropping device_ may close the context it lives in.
    if (Ready()) alDeleteSources(1, &id_);
    id_ = 0;
    clip_.reset();
    device_.reset();
}

bool AlSource::Ready() {
    if (id_ == 0) return false;
    device_->MakeCurrent();
    return true;
}

void AlSource::Start(std::shared_ptr<const AudioClip> clip, bool loop) {
    if (!Ready()) return;
    // OpenAL rejects a buffer change on a playing or paused source.
    alSourceStop(id_);
    alSourcei(id_, AL_BUFFER, static_cast<ALint>(device_->BufferFor(clip)));
    // Replaced only after the new buffer is attached: BufferFor deletes buffers of freed clips,
    // and the old one was still attached until then.
    clip_ = std::move(clip);
    alSourcei(id_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(id_);
}

void AlSource::Stop() {
    if (Ready()) alSourceStop(id_);
}

void AlSource::Pause() {
    if (Ready()) alSourcePause(id_);
}

void AlSource::Resume() {
    if (!Ready()) return;
    ALint state = 0;
    alGetSourcei(id_, AL_SOURCE_STATE, &state);
    // Playing an already playing source would restart it from the beginning, so only a paused one
    // is continued.
    if (state == AL_PAUSED) alSourcePlay(id_);
}

void AlSource::SetGain(float gain) {
    if (Ready()) alSourcef(id_, AL_GAIN, gain);
}

void AlSource::SetPitch(float pitch) {
    if (Ready()) alSourcef(id_, AL_PITCH, pitch);
}

void AlSource::SetLoop(bool loop) {
    if (Ready()) alSourcei(id_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AlSource::SetPosition(std::optional<glm::vec3> position) {
    if (!Ready()) return;
    const glm::vec3 p = position ? ToOpenAlFrame(*position) : glm::vec3(0);
    // Relative to the listener at offset zero, the source stays centred wherever the listener
    // moves.
    alSourcei(id_, AL_SOURCE_RELATIVE, position ? AL_FALSE : AL_TRUE);
    alSource3f(id_, AL_POSITION, p.x, p.y, p.z);
}

}  // namespace gw
