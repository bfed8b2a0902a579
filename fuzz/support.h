#pragma once
// What every fuzz target shares: a quiet log and device-free services, set once at start,
// and a folder of its own for the files it writes.

#include <cstdio>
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

// A finding: says what broke and stops the run.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Outside text never splits a log line in two.
inline void CheckLogLinesWhole(const ScopedLogCapture& log) {
    for (const LogLine& line : log.Lines()) {
        if (line.text.find_first_of("\n\r") != std::string::npos) Fail("a log line broke in two");
    }
}

// Empties the folder for the next input.
inline void Clear(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::filesystem::remove_all(entry.path());
    }
}

}  // namespace gw::fuzz
