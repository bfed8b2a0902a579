#pragma once
// Applies the stored settings when its scene starts: the ambient sound plays or stops, and
// the sun shafts and bloom of every camera that has them follow their switches: the main
// camera, the others a player can switch to, and each camera made later (the cab camera of
// the machine a level makes), before its first picture. It also brings back what the
// player chose for the whole program: the quality level (when ever chosen), the window size
// (when ever chosen, as the game starts), the master volume and the focus pause. The
// settings screen reaches the scene's ambient sound and cameras through the first loader.

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/render/camera.h"

namespace gw {

class SettingsLoader : public Component {
  public:
    Handle<AudioSource> AmbiantSound;
    Handle<Camera> mainCamera;  // empty: the camera of the object tagged "MainCamera"

    // Sun shafts and bloom of every camera of the loaded scenes, from the store.
    void ApplyImageEffects();

    void Start() override;
    void LateUpdate() override;

  private:
    void ApplyToCamerasNotYetSet();

    std::vector<Handle<Camera>> set_;  // the cameras given the stored effects so far
};

}  // namespace gw
