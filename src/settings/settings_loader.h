#pragma once
// Applies the stored settings when its scene starts: the ambient sound plays or stops, and
// the main camera's sun shafts and bloom follow their switches. It also brings back what the
// player chose for the whole program: the quality level (when ever chosen), the window size
// (when ever chosen, as the game starts), the master volume and the focus pause. The
// settings screen reaches the scene's ambient sound and camera through the first loader.

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/render/camera.h"

namespace gw {

class SettingsLoader : public Component {
  public:
    Handle<AudioSource> AmbiantSound;
    Handle<Camera> mainCamera;  // empty: the camera of the object tagged "MainCamera"

    void Start() override;
};

}  // namespace gw
