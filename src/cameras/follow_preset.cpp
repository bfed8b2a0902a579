/*
 * Copies a preset into a follow camera's fields, so the machine views differ only in numbers.
 */
#include "cameras/follow_preset.h"

#include "platform/render/follow_camera.h"

namespace gw {

void ApplyFollowPreset(FollowCamera* camera, const FollowPreset& preset) {
    if (!camera) return;
    camera->height = preset.height;
    camera->pitch = preset.pitch;
    camera->distance = preset.distance;
}

}  // namespace gw
