#pragma once
// The keyboard works a machine part by three keys: an enabling key held together with a
// forward or a backward key. While a part works from the keys the hydraulic sound runs at
// its working pitch; letting go of a move key brings it back to rest.

#include "platform/audio/audio_source.h"
#include "platform/input/input.h"

namespace gw {

inline constexpr float kWorkingPitch = 1.14f;
inline constexpr float kRestPitch = 1.0f;

// A missing source is left alone.
inline void SetPitch(AudioSource* sound, float pitch) {
    if (sound) sound->pitch = pitch;
}

inline bool HeldTogether(const Input& input, KeyCode enable, KeyCode move) {
    return input.GetKey(enable) && input.GetKey(move);
}

// One line of a group: while `enable` and `move` are held, one step and the working pitch;
// otherwise, in the frame `move` comes up, the rest pitch.
template <class Step>
void KeyLine(const Input& input, KeyCode enable, KeyCode move, AudioSource* sound, Step&& step) {
    if (HeldTogether(input, enable, move)) {
        step();
        SetPitch(sound, kWorkingPitch);
    } else if (input.GetKeyUp(move)) {
        SetPitch(sound, kRestPitch);
    }
}

}  // namespace gw
