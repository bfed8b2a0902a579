/*
 * Builds the settings screen as scene JSON and the world it runs in. The constructor writes the
 * asset files, attaches the recording host and fixes the quality level, so all three are in place
 * before Open loads a scene and runs its first frame. Tests then act through the controls or
 * through Call, and read the results from prefs, host and the components.
 */
#include "settings_world.h"

#include <gtest/gtest.h>

#include "platform/core/registry.h"
#include "platform/render/quality_level.h"

namespace gw::test {

// loaderFields is pasted in as raw JSON, so it must be a complete object with its braces; "{}"
// leaves the loader's fields unset.
std::string SettingsScene(const std::string& loaderFields) {
    // The wiring runs both ways: Menu's Settings names each control by path, and each control's
    // onValueChanged names Menu and an operation. Renaming an object or operation means changing
    // both sides. Other is an untagged second camera with the same effects, there to show which
    // camera gets switched.
    return R"({"objects": [
    {"name": "RenderSettings", "components": [{"type": "RenderSettings", "fields": {"skybox": "material:sky0"}}]},
    {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "SunShaftsEffect"}, {"type": "BloomEffect"}]},
    {"name": "Other", "components": [{"type": "Camera", "fields": {"depth": -1}}, {"type": "SunShaftsEffect"}, {"type": "BloomEffect"}]},
    {"name": "Ambient", "components": [{"type": "AudioSource", "fields": {"clip": "clip:ambient", "loop": true}}]},
    {"name": "Loader", "components": [{"type": "SettingsLoader", "fields": )" +
           loaderFields + R"(}]},
    {"name": "Menu", "components": [
      {"type": "Settings", "fields": {"AmbientSound": "Canvas/Ambient", "Shaft": "Canvas/Shaft", "amplifyColor": "Canvas/Bloom",
        "resolutionDrop": "Canvas/Resolution", "qualityDrop": "Canvas/Quality", "controlDrop": "Canvas/Layout",
        "focusPause": "Canvas/FocusPause", "masterVolume": "Canvas/Volume"}},
      {"type": "kontrol", "fields": {"bir": "material:sky1", "iki": "material:sky2", "uc": "material:sky3"}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Ambient", "components": [{"type": "Toggle", "fields": {"onValueChanged": [{"target": "Menu", "component": "Settings", "op": "Set_AmbientSound"}]}}]},
      {"name": "Shaft", "components": [{"type": "Toggle", "fields": {"onValueChanged": [{"target": "Menu", "component": "Settings", "op": "Set_Shaft"}]}}]},
      {"name": "Bloom", "components": [{"type": "Toggle", "fields": {"onValueChanged": [{"target": "Menu", "component": "Settings", "op": "Set_AmplifyColor"}]}}]},
      {"name": "Resolution", "components": [{"type": "Dropdown", "fields": {"options": ["1280 x 720", "1920 x 1080", "Full screen"],
        "onValueChanged": [{"target": "Menu", "component": "Settings", "op": "SetResolution"}]}}]},
      {"name": "Quality", "components": [{"type": "Dropdown", "fields": {"options": ["Low", "Medium", "High"],
        "onValueChanged": [{"target": "Menu", "component": "Settings", "op": "SetQualityLevel"}]}}]},
      {"name": "Layout", "components": [{"type": "Dropdown", "fields": {"options": ["Steering wheel", "Arrows", "Tilt"],
        "onValueChanged": [{"target": "Menu", "component": "Settings", "op": "SetControlType"}]}}]},
      {"name": "FocusPause", "components": [{"type": "Toggle", "fields": {"onValueChanged": [{"target": "Menu", "component": "Settings", "op": "Set_FocusPause"}]}}]},
      {"name": "Volume", "components": [{"type": "Slider", "fields": {"minValue": 0, "maxValue": 100, "wholeNumbers": true,
        "onValueChanged": [{"target": "Menu", "component": "Settings", "op": "SetMasterVolume"}]}}]}]}]})";
}

// The store is declared before world, so it exists when the engine receives its pointer and
// outlives the engine on the way down.
SettingsWorld::SettingsWorld() : world(&prefs, true) {
    for (int i = 0; i < 4; ++i) {
        // Four skies: sky0 is the scene's skybox, sky1 to sky3 belong to kontrol. The index also
        // ends the colour, so sky2 gets "#102032" and each differs.
        world.assets.Write("materials/sky" + std::to_string(i) + ".json",
                           R"({"shader": "sky", "topColor": "#10203)" + std::to_string(i) + "\"}");
    }
    world.assets.Write(
        "config/store_pages.json",
        R"({"rate": "https://store.example.com/app", "more": "https://store.example.com/dev"})");
    world.engine.SetHost(&host);
    SetQualityLevel(2, true);
}

SettingsWorld::~SettingsWorld() {
    // The body runs before the members are destroyed, so the engine is still whole here and is
    // torn down without a host.
    world.engine.SetHost(nullptr);
    SetQualityLevel(2, true);  // the level is the process's: leave it as every test finds it
}

void SettingsWorld::Open(const std::string& sceneJson) {
    // A failed ASSERT leaves only this function, not the calling test; the frame is then not run.
    // Opening again keeps the same engine, store and host records.
    ASSERT_TRUE(world.Load(sceneJson));
    world.Step();
}

void SettingsWorld::Call(const std::string& path, const std::string& type, const std::string& op) {
    GameObject& object = world.Object(path);
    const TypeInfo* info = Registry::Find(type);
    // Each lookup is checked before it is dereferenced; a wrong path throws earlier, in
    // world.Object.
    ASSERT_NE(info, nullptr) << type;
    const OpInfo* found = info->FindOp(op);
    ASSERT_NE(found, nullptr) << type << "." << op;
    ASSERT_TRUE(CallOperation(&object, *info, *found, {}));
}

}  // namespace gw::test
