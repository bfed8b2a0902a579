#pragma once
// The loading display of scene changes. LoadLevel shows `display` (a panel with a progress
// bar and, if wanted, a percentage), loads the scene in the background and keeps the bar on
// the load's progress until the new scene replaces this one. A load that fails hides the
// display again and logs why; the current scene plays on.
//
// Game code asks with LoadingScreen::Load(engine, "insaat"): through the active loading
// screen of the loaded scenes, or straight away when there is none. Put the component on
// an active object (a canvas, a manager) and keep the display inactive until it is needed.

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_manager.h"

namespace gw {

class Engine;
class Text;

class LoadingScreen : public Component {
  public:
    Handle<GameObject> display;
    // An object with a Slider (moved from its minimum to its maximum) or an Image (filled
    // from the left); either is optional.
    Handle<GameObject> progressBar;
    Handle<Text> progressText;  // "45%"

    // Loads `scene` behind the first active loading screen, and true; without one the scene
    // is loaded at the end of the frame, and false.
    static bool Load(Engine& engine, const std::string& scene);

    void LoadLevel(std::string scene);
    bool loading() const { return operation_ != nullptr; }
    // The share of the load the bar shows, 0..1.
    float progress() const { return progress_; }

    void Update() override;

  private:
    void Follow();
    void ShowProgress(float progress);
    void SetDisplay(bool shown);

    std::shared_ptr<AsyncOperation> operation_;
    std::string scene_;
    float progress_ = 0.0f;
};

}  // namespace gw
