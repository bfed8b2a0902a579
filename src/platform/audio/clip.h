#pragma once
// A sound as the game holds it: mono 16-bit samples at a sample rate. Clips are made once
// (synthesised at start-up) and shared between the sources that play them; a device uploads
// each clip to the sound hardware the first time it is played, so a clip's samples must not
// change once it has been played.

#include <cstdint>
#include <string>
#include <vector>

namespace gw {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;  // mono
    // A clip made for a run without a sound device keeps only its length, in samples.
    size_t silentSamples = 0;

    // Seconds of sound at pitch 1; 0 for an empty clip or a clip without a rate.
    float length() const {
        const size_t count = samples.empty() ? silentSamples : samples.size();
        return sampleRate > 0 ? static_cast<float>(count) / sampleRate : 0.0f;
    }
};

}  // namespace gw
