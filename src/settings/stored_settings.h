#pragma once
// The settings the player keeps in the store, read and applied in one place for the settings
// screen and for every scene's loader. Switches hold 3 for on and anything else for off.
// Choices stored as list positions are checked against their list: a position outside it
// reads as the first entry, with a log line, and is never used to index anything.

#include <string>

namespace gw {

class Camera;
class Engine;
class Prefs;

namespace keys {
inline constexpr const char* kAmbientSound = "AmbientSound";
inline constexpr const char* kShaft = "Shaft";
inline constexpr const char* kAmplifyColor = "amplifyColor";
inline constexpr const char* kQuality = "Quality";
inline constexpr const char* kResolution = "Resolution";
inline constexpr const char* kControlType = "ControlType";
// Ours, beyond the phone game's keys: 3 keeps the game running while the window is in the
// background (absent: it pauses, as before); the master volume in percent (absent: 100).
inline constexpr const char* kNoFocusPause = "NoFocusPause";
inline constexpr const char* kMasterVolume = "MasterVolume";
}  // namespace keys

inline constexpr int kOn = 3;
inline constexpr int kOff = 0;

bool IsOn(const Prefs& prefs, const std::string& key);
void StoreSwitch(Prefs& prefs, const std::string& key, bool on);

// The stored position of a list of `count` entries; 0 (logged) when it lies outside.
int StoredChoice(const Prefs& prefs, const std::string& key, int count);

// The driving layouts by their place in the settings list: steering wheel, arrow buttons,
// tilt, stored as 0, 1 and 3.
inline constexpr int kControlLayouts[] = {0, 1, 3};
// The list position of the stored layout; 0 (logged) for a value that is no layout.
int StoredControlLayoutIndex(const Prefs& prefs);

// 0..100; 100 when never set; stored values outside are held to the range.
int StoredMasterVolume(const Prefs& prefs);

// Sun shafts and bloom of the camera follow "Shaft" and "amplifyColor". A camera that lacks
// an effect, or no camera at all, is left as it is.
void ApplySunShafts(Camera* camera, const Prefs& prefs);
void ApplyBloom(Camera* camera, const Prefs& prefs);

// The master volume and the focus pause, which belong to the program rather than a scene.
void ApplyMasterVolume(Engine& engine);
void ApplyFocusPause(Engine& engine);

}  // namespace gw
