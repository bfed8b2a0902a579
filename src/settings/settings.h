#pragma once
// The settings screen: shows the stored choices on its controls when it starts, and stores
// a choice when the player changes a control. The three switches are stored at the end of
// the frame in which they changed and applied through the scene's SettingsLoader (ambient
// sound, sun shafts, bloom); the quality applies at once, its costly parts at the next
// load; the window size applies to the window when there is one and is stored either way.
//
// Beyond the switches and lists of the phone game: the driving control layout, pausing when
// the window loses focus, and the master volume. Restoring the controls at creation does
// not raise their change events, so nothing is stored again.

#include <vector>

#include "platform/app/app_host.h"
#include "platform/core/component.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace gw {

class SettingsLoader;

class Settings : public Component {
  public:
    Handle<Toggle> AmbientSound;
    Handle<Toggle> Shaft;
    Handle<Toggle> amplifyColor;
    Handle<Dropdown> resolutionDrop;
    Handle<Dropdown> qualityDrop;
    Handle<Dropdown> controlDrop;  // steering wheel, arrow buttons, tilt
    Handle<Toggle> focusPause;     // on: the game pauses in the background
    Handle<Slider> masterVolume;   // 0..100 percent

    void Set_AmbientSound();
    void Set_Shaft();
    void Set_AmplifyColor();
    void SetQualityLevel();
    void SetResolution();
    void SetControlType();
    void Set_FocusPause();
    void SetMasterVolume();

    void Start() override;

  private:
    Routine AmbiantSound_Save();
    Routine Shaft_Save();
    Routine amplifyColor_Save();
    void UpdateSettings();
    SettingsLoader* FirstLoader() const;

    std::vector<DisplayMode> modes_;  // the window's sizes; empty without a window
};

}  // namespace gw
