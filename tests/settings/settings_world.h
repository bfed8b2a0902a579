#pragma once
// The world of the settings tests: an engine with its services over an in-memory store, a
// host that records what the game asks of the window, and a scene of the settings screen
// beside what it drives (ambient sound, main camera with both effects, a sky).

#include <string>
#include <vector>

#include "platform/app/app_host.h"
#include "platform/prefs/memory_prefs.h"
#include "support/test_world.h"

namespace gw::test {

class RecordingHost : public AppHost {
  public:
    std::vector<DisplayMode> DisplayModes() const override { return modes; }
    bool SetDisplayMode(const DisplayMode& mode) override {
        applied.push_back(mode);
        return true;
    }
    void SetPauseOnFocusLoss(bool pause) override { pauseOnFocusLoss.push_back(pause); }
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }

    std::vector<DisplayMode> modes;  // empty: no window, as headless
    std::vector<DisplayMode> applied;
    std::vector<bool> pauseOnFocusLoss;
    std::vector<std::string> opened;
};

// The settings screen with every control bound to its operation, a SettingsLoader for the
// ambient sound (no camera named: it finds "MainCamera"), and a kontrol with three skies.
std::string SettingsScene(const std::string& loaderFields = R"({"AmbiantSound": "Ambient"})");

class SettingsWorld {
  public:
    SettingsWorld();
    ~SettingsWorld();

    // Loads the scene and steps one frame, so every Start has run.
    void Open(const std::string& sceneJson = SettingsScene());
    template <class T>
    T& Get(const std::string& path) {
        return *world.Object(path).GetComponent<T>();
    }
    // An operation called by its registered name, as a button or a script calls it.
    void Call(const std::string& path, const std::string& type, const std::string& op);

    MemoryPrefs prefs;
    RecordingHost host;
    TestWorld world;
};

}  // namespace gw::test
