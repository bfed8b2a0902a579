// The player's controls file, read by the code the game reads it with, over the shipped
// actions: the input is the data folder's "controls.json". Whatever it holds, the map either
// takes it whole, with no two actions of a context on one binding and the pause as shipped,
// or refuses it with a reason and keeps the defaults; Escape and Start always hold Escape,
// and every log line stays one line. A crash, a sanitizer report or an exception is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/runner/key_map_file.h"
#include "support.h"

namespace {

const std::filesystem::path& Actions() {
    static const std::filesystem::path file =
        gw::Engine::DefaultAssetsRoot() / "config" / "actions.json";
    return file;
}

void CheckPauseHolds(gw::Input& input, const char* context) {
    int owner = 0;
    input.EnterKeyContext(&owner, context);
    for (bool pad : {false, true}) {
        if (pad) {
            input.SetPadButtonState(gw::PadButton::Start, true);
        } else {
            input.SetKeyState(gw::KeyCode::Escape, true);
        }
        input.BeginFrame();
        if (!input.GetKeyDown(gw::KeyCode::Escape))
            gw::fuzz::Fail("Escape or Start does not pause");
        input.SetPadButtonState(gw::PadButton::Start, false);
        input.SetKeyState(gw::KeyCode::Escape, false);
        input.BeginFrame();
    }
    input.LeaveKeyContext(&owner);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gw::fuzz::QuietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = gw::fuzz::MakeFolder("controls");
    const std::filesystem::path file = folder / gw::kKeyMapFileName;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    gw::ScopedLogCapture log;

    gw::Input input;
    gw::InstallKeyMap(input, Actions(), file);
    const gw::KeyMap* map = input.keyMap();
    if (!map) gw::fuzz::Fail("the shipped actions did not load");
    if (!input.keyMapProblem().empty() && !map->AllDefault())
        gw::fuzz::Fail("a refused file was kept");
    for (std::size_t i = 0; i < map->actions().size(); ++i) {
        const gw::KeyAction& action = map->actions()[i];
        if (action.fixed &&
            (action.keyboard != action.defaultKeyboard || action.pad != action.defaultPad)) {
            gw::fuzz::Fail("a fixed action was rebound");
        }
        bool same = false;
        for (const gw::KeyChord& chord : action.keyboard) {
            if (map->KeyboardClash(i, chord, -1, same) >= 0)
                gw::fuzz::Fail("two actions share a key");
        }
    }
    CheckPauseHolds(input, "driving");
    CheckPauseHolds(input, "menus");

    gw::fuzz::CheckLogLinesWhole(log);
    return 0;
}
