#pragma once
// What every fuzz target shares: a quiet log and device-free services, set once at start,
// and a folder of its own for the files it writes.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/log/log.h"

namespace gw::fuzz {

inline void QuietStart() {
    // Headless like the tests: no display, a silent sound device, no lines on the terminal.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    Log::EnableStandardError(false);
}

// A fresh folder "gw-fuzz-NAME-XXXXXX" in the temporary folder.
inline std::filesystem::path MakeFolder(const char* name) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string("gw-fuzz-") + name + "-XXXXXX"))
            .string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// Empties the folder for the next input.
inline void Clear(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::filesystem::remove_all(entry.path());
    }
}

}  // namespace gw::fuzz
