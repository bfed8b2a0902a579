/*
 * Turns presses on the menu's controls into engine actions, through argument-free methods bound by
 * name at the end. The sky methods share SetSky and the store methods share OpenStorePage, so the
 * rules for missing data sit in those two helpers. A store page that cannot be resolved ends in a
 * log line and opens nothing.
 */
#include "settings/kontrol.h"

#include "platform/core/engine.h"
#include "platform/core/json_file.h"
#include "platform/core/load_error.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/quality_level.h"
#include "platform/render/render_settings.h"
#include "platform/render/skybox.h"

namespace gw {
namespace {
constexpr const char* kFirstPlayKey = "ilkoyun";
}  // namespace

void kontrol::SetSky(const AssetRef<Material>& sky) {
    RenderSettings* settings = RenderSettings::Active();
    if (!settings) {
        Log::Warning("kontrol: the scene has no RenderSettings, so its sky stays");
        return;
    }
    // An empty reference is skipped, so a button without a material leaves the present sky instead
    // of clearing it.
    if (sky) settings->skybox = sky;
}

void kontrol::skydegis() {
    SetSky(bir);
}

void kontrol::skydegis2() {
    SetSky(iki);
}

void kontrol::skydegis3() {
    SetSky(uc);
}

void kontrol::yuksek() {
    // Passing true applies the costly parts at once, where the settings screen passes false and
    // leaves them to the next load.
    SetQualityLevel(2, true);
}

void kontrol::orta() {
    SetQualityLevel(1, true);
}

void kontrol::lows() {
    SetQualityLevel(0, true);
}

void kontrol::ilktamam() {
    Prefs& prefs = engine().prefs();
    prefs.SetInt(kFirstPlayKey, 1);
    prefs.Save();
}

void kontrol::OpenStorePage(const char* which) {
    const std::filesystem::path file = engine().assets().root() / "config" / "store_pages.json";
    try {
        const nlohmann::json pages = ReadJsonFile(file);
        const auto address = pages.find(which);
        // The string check keeps get from throwing a JSON type error, which the LoadError handler
        // below would not catch.
        if (address == pages.end() || !address->is_string()) {
            Log::Error("kontrol: " + file.string() + " names no \"" + which + "\" address");
            return;
        }
        engine().host().OpenUrl(address->get<std::string>());
    } catch (const LoadError& error) {
        Log::Error(std::string("kontrol: no store page to open: ") + error.what());
    }
}

void kontrol::rate() {
    OpenStorePage("rate");
}

void kontrol::more() {
    OpenStorePage("more");
}

void kontrol::cikis() {
    engine().Quit();
}

std::string kontrol::ValidateLoaded() const {
    // The first fault ends the check, so a fault in iki hides one in uc.
    for (const AssetRef<Material>* sky : {&bir, &iki, &uc}) {
        if (std::string fault = CheckSkyMaterial(*sky); !fault.empty()) return fault;
    }
    return {};
}

GW_REGISTER_COMPONENT(kontrol) {
    t.field("bir", &kontrol::bir).field("iki", &kontrol::iki).field("uc", &kontrol::uc);
    t.op("skydegis", &kontrol::skydegis)
        .op("skydegis2", &kontrol::skydegis2)
        .op("skydegis3", &kontrol::skydegis3)
        .op("yuksek", &kontrol::yuksek)
        .op("orta", &kontrol::orta)
        .op("lows", &kontrol::lows)
        .op("ilktamam", &kontrol::ilktamam)
        .op("rate", &kontrol::rate)
        .op("more", &kontrol::more)
        .op("cikis", &kontrol::cikis);
}

}  // namespace gw
