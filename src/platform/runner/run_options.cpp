/*
 * Turns the command line into RunOptions, or into an exit status when there is nothing to run.
 * ParseRunOptions binds the options to the fields of one RunOptions, lets CLI11 parse and check
 * them, then checks the picture size itself with ParseSize. Help gives no options and status 0; a
 * bad argument gives no options, status 2 and a line on stderr. Last, a headless run that has no
 * end of its own is given one.
 */
#include "platform/runner/run_options.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include <CLI/CLI.hpp>

#include "platform/sdk/ad_mediation.h"

namespace gw {
namespace {

// Range checks let NaN through (every comparison with it is false), and an infinite length
// never ends: every real-valued option is checked for a finite number first.
const CLI::Validator kFinite(
    [](std::string& text) -> std::string {
        double value = 0;
        try {
            // stod throws for text such as "abc" or "1e999" but reads "nan" and "inf" without
            // complaint, which the finite test below refuses. An empty answer means that the value
            // is accepted.
            value = std::stod(text);
        } catch (const std::exception&) {
            return "expected a number, got " + text;
        }
        return std::isfinite(value) ? "" : "expected a finite number, got " + text;
    },
    "FINITE");

// "WxH" with nothing before, between or after; false when the text is anything else.
bool ParseSize(const std::string& text, int& width, int& height) {
    const char* end = text.data() + text.size();
    auto [afterWidth, widthError] = std::from_chars(text.data(), end, width);
    // from_chars takes no leading space and stops at the first character that is not part of the
    // number: in "1280x720" that is the x. The end has to be ruled out before the character there
    // is read.
    if (widthError != std::errc() || afterWidth == end || *afterWidth != 'x') return false;
    auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, height);
    // Having to reach the end refuses "1280x720p". A minus sign does parse, so "-5x10" gives true
    // and is left to the caller's range check.
    return heightError == std::errc() && afterHeight == end;
}

}  // namespace

ParsedOptions ParseRunOptions(int argc, char** argv) {
    // The options below hold references to its fields, which parse fills in, so it has to outlive
    // the parsing.
    RunOptions o;
    CLI::App app{"Groundwork: drive, dig and park construction machines."};
    app.add_flag("--headless", o.headless, "run without window, GL or sound device");
    app.add_option("--scene", o.scene, "scene to start in")->capture_default_str();
    app.add_option("--level", o.level, "level to play, stored before the first scene loads")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", o.dataDir, "folder of the saved state (default: per user)");
    app.add_option("--dt", o.dt, "frame time of fixed-step runs, seconds")
        ->check(kFinite & CLI::Range(0.0001, 1.0))
        ->capture_default_str();
    // The pointer is kept so that --seconds can exclude it: a run is given one length, not two.
    auto* frames = app.add_option("--frames", o.frames, "frames to run, then quit")
                       ->check(CLI::PositiveNumber);
    app.add_option("--seconds", o.seconds, "seconds of unscaled time to run, then quit")
        ->check(kFinite & CLI::PositiveNumber)
        ->excludes(frames);
    auto* seconds = app.get_option("--seconds");
    auto* script = app.add_option("--script", o.script, "scenario script (JSON) of timed input")
                       ->check(CLI::ExistingFile);
    app.add_option("--record", o.record,
                   "write the replay of the level played (the scene running at the end)");
    // A script or a length in seconds cannot go with a replay, but --frames still can.
    app.add_option("--replay", o.replay,
                   "play a replay file on the machine and state it was recorded with")
        ->check(CLI::ExistingFile)
        ->excludes(script)
        ->excludes(seconds);
    app.add_option("--dump-prefs", o.dumpPrefs, "write the saved state as JSON at the end");
    app.add_option("--dump-scene", o.dumpScene, "write every object as JSON at the end");
    app.add_option("--log", o.log, "also write the debug log to this file");
    app.add_option("--screenshot", o.screenshot, "write a PNG of the last frame");
    // Taken as text and split after parsing, so the default passes through the same check as a
    // given size.
    std::string size = "1280x720";
    app.add_option("--size", size, "window or picture size, WxH")->capture_default_str();
    app.add_flag("--dev", o.dev, "enable the developer keys");
    app.add_flag("--no-focus-pause", o.noFocusPause,
                 "keep playing while the window is not in focus");
    app.add_option("--ads-fill", o.adsFill,
                   "share of ad loads the local network fills, 0 to 1 (default 1)")
        ->check(kFinite & CLI::Range(0.0, 1.0));
    app.add_option("--ads-fail", o.adsFail,
                   "every ad load fails with this error code: NoFill, NetworkError, "
                   "NetworkTimeout, NoNetwork or InternalError")
        ->check(CLI::Validator(
            [](const std::string& name) {
                return AdErrorCodeFromName(name) ? std::string{} : "not an ad error code: " + name;
            },
            "CODE"));
    app.add_option("--push-token", o.pushToken,
                   "registration token the local push service hands out");
    app.footer(
        "Exit status: 0 success, 1 a dump or picture not written, 2 bad arguments or script,\n"
        "3 a scene (or a prefab or material made during play) that cannot be loaded,\n"
        "4 no OpenGL window could be opened, 5 progress not saved,\n"
        "6 another game is running on the same data folder.\n"
        "A headless run without --frames or --seconds runs 10 seconds (a replay: until it ends).\n"
        "GROUNDWORK_ASSETS=DIR reads the scenes, prefabs and materials from DIR.");
    try {
        app.parse(argc, argv);
        int w = 0, h = 0;
        if (!ParseSize(size, w, h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
            // Thrown inside the try so that it ends in the same handler as CLI11's own errors,
            // with status 2.
            throw CLI::ValidationError("--size", "expected WxH such as 1280x720, got " + size);
        }
        o.width = w;
        o.height = h;
    } catch (const CLI::CallForHelp&) {
        // This handler has to stand before the next: CallForHelp is itself a ParseError, and
        // --help would otherwise be reported as a fault with status 2.
        std::printf("%s", app.help().c_str());
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "groundwork: %s\n", e.what());
        return {std::nullopt, 2};
    }
    // Without a window there is nothing to close, so the run needs a limit; a replay brings its
    // own frame count. A run with a window gets no limit here.
    if (o.headless && !o.frames && !o.seconds && o.replay.empty()) o.seconds = 10.0;
    return {o, 0};
}

}  // namespace gw
