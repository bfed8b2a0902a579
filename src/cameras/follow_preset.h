#pragma once
// A fixed view of the follow camera for one kind of machine, written once when the level
// is created.

namespace gw {

class FollowCamera;

struct FollowPreset {
    float height;    // above the machine, world units
    float pitch;     // degrees down from level
    float distance;  // behind the machine, world units
};

// Writes height, then pitch, then distance; nothing without a camera.
void ApplyFollowPreset(FollowCamera* camera, const FollowPreset& preset);

}  // namespace gw
