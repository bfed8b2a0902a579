/*
 * Opens the sound output through OpenAL and shares uploaded clips between sources. Each factory
 * fills an Impl and hands it to the private constructor; a null context marks a silent device, and
 * the methods that would touch OpenAL return early on it. OpenAL's listener and buffer calls act
 * on whichever context is current, so they are preceded by MakeCurrent. Buffers are made when
 * BufferFor first meets a clip, and are deleted at a later upload or with the device.
 */
#include "platform/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <map>

#include "platform/log/log.h"

namespace gw {

// The defaults describe a silent device: no context, no render function and a rate of 0.
struct AudioDevice::Impl {
    struct Upload {
        // Weak, so the cache never keeps a clip alive; once it expires, the buffer is due for
        // deletion.
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    AudioOutput output = AudioOutput::Silent;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // An extension function looked up at run time. It is set for loopback devices only, and Render
    // takes null to mean there is nothing to mix.
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    int sampleRate = 0;
    float volume = 1;
    bool muted = false;
    // Keyed by the clip's address, which can be reused after the clip is freed, so a hit counts
    // only if the weak pointer still leads to the same clip.
    std::map<const AudioClip*, Upload> uploads;
};

namespace {

// Reading the error also clears it, so this gives the cause once, right after the failing call.
std::string AlcErrorText(ALCdevice* device) {
    const ALCenum error = alcGetError(device);
    const ALCchar* text = alcGetString(device, error);
    return text != nullptr ? text : "unknown error";
}

// Makes a context on an opened device; on failure closes the device and logs why. Contexts
// ask for the output limiter: when the game's loudest sounds pile up, the mix is turned
// down for that moment instead of clipping (libraries without it ignore the request).
ALCcontext* CreateContext(ALCdevice* device, const ALCint* attributes, const char* what) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr) {
        Log::Warning(std::string("Audio: cannot create a ") + what + " context (" +
                     AlcErrorText(device) + "); sound is off.");
        // Comes after the log line, because the error text is read from the open device. The
        // caller must not use its device pointer after a null result.
        alcCloseDevice(device);
    }
    return context;
}

}  // namespace

AudioDevice::AudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    if (impl_->context == nullptr) return;
    MakeCurrent();
    ApplyListenerGain();
    // Game forward (0, 0, 1) becomes (0, 0, -1) for OpenAL, so the listener starts at the origin
    // looking along the game's +Z.
    SetListenerPose({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
}

// The order matters: buffers need their context current to be deleted, the context is released
// before it is destroyed, and a device can be closed only once its contexts and buffers are gone.
AudioDevice::~AudioDevice() {
    if (impl_->context == nullptr) return;
    MakeCurrent();
    for (auto& [clip, upload] : impl_->uploads) alDeleteBuffers(1, &upload.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(impl_->context);
    alcCloseDevice(impl_->device);
}

std::shared_ptr<AudioDevice> AudioDevice::OpenSpeakers(const std::string& deviceName) {
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (device == nullptr) {
        Log::Warning("Audio: no sound output device" +
                     (deviceName.empty() ? std::string() : " named \"" + deviceName + "\"") +
                     " could be opened; sound is off.");
        return OpenSilent();
    }
    // Attributes are key and value pairs, ended by a zero.
    const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    ALCcontext* context = CreateContext(device, attributes, "speaker");
    if (context == nullptr) return OpenSilent();
    auto impl = std::make_unique<Impl>();
    impl->output = AudioOutput::Speakers;
    impl->device = device;
    impl->context = context;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    Log::Info(std::string("Audio: playing through ") + (name != nullptr ? name : "default output"));
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<AudioDevice>(new AudioDevice(std::move(impl)));
}

std::shared_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        Log::Warning(
            "Audio: the OpenAL library has no loopback (ALC_SOFT_loopback); sound is off.");
        return OpenSilent();
    }
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = openLoopback != nullptr ? openLoopback(nullptr) : nullptr;
    if (device == nullptr || renderSamples == nullptr) {
        Log::Warning("Audio: cannot open a loopback device; sound is off.");
        return OpenSilent();
    }
    // A loopback device has no hardware format to fall back on, so channels, sample type and rate
    // are all given. Stereo shorts must match the buffer Render allocates.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_TRUE,
                                 0};
    ALCcontext* context = CreateContext(device, attributes, "loopback");
    if (context == nullptr) return OpenSilent();
    auto impl = std::make_unique<Impl>();
    impl->output = AudioOutput::Loopback;
    impl->device = device;
    impl->context = context;
    impl->renderSamples = renderSamples;
    impl->sampleRate = sampleRate;
    return std::shared_ptr<AudioDevice>(new AudioDevice(std::move(impl)));
}

std::shared_ptr<AudioDevice> AudioDevice::OpenSilent() {
    return std::shared_ptr<AudioDevice>(new AudioDevice(std::make_unique<Impl>()));
}

AudioOutput AudioDevice::output() const {
    return impl_->output;
}

void AudioDevice::SetListenerVolume(float volume) {
    impl_->volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyListenerGain();
}

float AudioDevice::listenerVolume() const {
    return impl_->volume;
}

void AudioDevice::SetListenerMuted(bool muted) {
    impl_->muted = muted;
    ApplyListenerGain();
}

bool AudioDevice::listenerMuted() const {
    return impl_->muted;
}

void AudioDevice::ApplyListenerGain() {
    if (impl_->context == nullptr) return;
    MakeCurrent();
    // Muting leaves the stored volume alone: at volume 0.6 the gain goes to 0, and unmuting brings
    // back 0.6.
    alListenerf(AL_GAIN, impl_->muted ? 0.0f : impl_->volume);
}

void AudioDevice::SetListenerPose(glm::vec3 position, glm::vec3 forward, glm::vec3 up) {
    if (impl_->context == nullptr) return;
    MakeCurrent();
    const glm::vec3 p = ToOpenAlFrame(position), f = ToOpenAlFrame(forward), u = ToOpenAlFrame(up);
    // OpenAL wants six floats, forward first and then up.
    const ALfloat orientation[] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

std::vector<int16_t> AudioDevice::Render(int frames) {
    if (impl_->renderSamples == nullptr || frames <= 0) return {};
    // Two values per frame, left and right: 100 frames need 200 samples. The library writes that
    // many without knowing the vector's size.
    std::vector<int16_t> samples(2 * static_cast<size_t>(frames));
    impl_->renderSamples(impl_->device, samples.data(), frames);
    return samples;
}

int AudioDevice::sampleRate() const {
    return impl_->sampleRate;
}

size_t AudioDevice::uploadedClipCount() const {
    return impl_->uploads.size();
}

void AudioDevice::MakeCurrent() {
    if (alcGetCurrentContext() != impl_->context) alcMakeContextCurrent(impl_->context);
}

// A live entry is returned at once; otherwise expired entries are swept out and the clip is
// uploaded. A failed upload is not remembered, so the next request tries again.
unsigned AudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (impl_->context == nullptr || !clip || clip->samples.empty() || clip->sampleRate <= 0) {
        return 0;
    }
    auto& uploads = impl_->uploads;
    if (auto found = uploads.find(clip.get()); found != uploads.end()) {
        // The address may belong to a new clip that replaced a freed one.
        if (found->second.clip.lock() == clip) return found->second.buffer;
    }
    MakeCurrent();
    // Buffers of freed clips are no longer attached to any source (sources hold their clips).
    std::erase_if(uploads, [](auto& entry) {
        // The sweep also removes a stale entry under this clip's own address. Left there, it would
        // be overwritten below and its buffer could no longer be deleted.
        if (!entry.second.clip.expired()) return false;
        alDeleteBuffers(1, &entry.second.buffer);
        return true;
    });
    ALuint buffer = 0;
    // Clears any error left by earlier calls, which would otherwise be blamed on this upload.
    alGetError();
    alGenBuffers(1, &buffer);
    // The size is in bytes, so 1000 samples give 2000. OpenAL copies the data, and positions only
    // mono buffers in 3D.
    alBufferData(buffer, AL_FORMAT_MONO16, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)), clip->sampleRate);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        Log::Warning("Audio: cannot upload clip \"" + clip->name + "\" (OpenAL error " +
                     std::to_string(error) + "); it plays silent.");
        // If alGenBuffers failed there is no new buffer to delete; if alBufferData failed there is
        // one.
        if (alIsBuffer(buffer)) alDeleteBuffers(1, &buffer);
        return 0;
    }
    uploads[clip.get()] = {clip, buffer};
    return buffer;
}

glm::vec3 ToOpenAlFrame(glm::vec3 v) {
    // Mirroring one axis swaps the handedness: (1, 2, 3) becomes (1, 2, -3), and a second call
    // undoes it.
    return {v.x, v.y, -v.z};
}

}  // namespace gw
