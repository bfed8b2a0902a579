/*
 * Reads replay files into checked headers and scripts, and writes them out again. ReadReplayFile
 * loads the JSON and hands it to ParseReplay, which checks the header, then the steps against the
 * header's frame count, and only then builds the Scenario. The small readers at the top throw
 * LoadError naming the fault; ReadDocument, ParseReplay and ReadReplayHeader turn it into
 * ScriptError for their callers. ToJson and ParseHeader are two sides of one format and must
 * change together. ThisBuild and FileFingerprint supply the values that tell whether a replay
 * still matches the build and the scene.
 */
#include "platform/runner/replay_file.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "platform/core/json_file.h"
#include "platform/core/json_values.h"
#include "platform/core/load_error.h"
#include "platform/core/scene_manager.h"
#include "platform/log/log.h"

#ifndef GW_BUILD_ID
#define GW_BUILD_ID "unknown"
#endif

namespace gw {
namespace {

using nlohmann::json;

const json& Member(const json& object, const char* key) {
    // The test comes first because reading an absent key through a const json is undefined. It is
    // also false for anything but an object, so a parent of the wrong kind ends in the same error.
    if (!object.contains(key)) throw LoadError(std::string("needs \"") + key + "\"");
    return object[key];
}

int ReadIntIn(const json& object, const char* key, int low, int high) {
    const int value = ReadInt(Member(object, key));
    // Both bounds are allowed: a level of 0 or 100000 passes, -1 is refused.
    if (value < low || value > high) {
        throw LoadError(std::string("\"") + key + "\" lies outside " + std::to_string(low) + ".." +
                        std::to_string(high));
    }
    return value;
}

double ReadDoubleIn(const json& object, const char* key, double low, double high) {
    const json& value = Member(object, key);
    // The kind is tested first because get on a string or null throws the JSON library's own
    // exception, which the LoadError handlers here would not catch.
    if (!value.is_number()) throw LoadError(std::string("\"") + key + "\" is not a number");
    const double d = value.get<double>();
    // NaN compares false with both bounds, so it takes the finite test to refuse it.
    if (!std::isfinite(d) || d < low || d > high) {
        throw LoadError(std::string("\"") + key + "\" lies outside its range");
    }
    return d;
}

std::string ReadShortString(const json& object, const char* key) {
    std::string text = ReadString(Member(object, key));
    // Counted in bytes, not letters; a text of exactly kMaxReplayKeyLength passes.
    if (text.size() > kMaxReplayKeyLength) {
        throw LoadError(std::string("\"") + key + "\" is too long");
    }
    return text;
}

// Reads one table of the saved state, passing each value through `read`. The size is checked
// before anything is copied, and a fault in a value is thrown again with its key in front, since
// the reader sees only the value.
template <class T, class Read>
std::map<std::string, T> ReadStoreTable(const json& table, const char* kind, Read read) {
    if (!table.is_object()) throw LoadError(std::string("store \"") + kind + "\" is not an object");
    if (table.size() > kMaxReplayStoreKeys) {
        throw LoadError(std::string("store \"") + kind + "\" holds more than " +
                        std::to_string(kMaxReplayStoreKeys) + " keys");
    }
    std::map<std::string, T> values;
    for (auto& [key, value] : table.items()) {
        if (key.empty() || key.size() > kMaxReplayKeyLength) {
            // Only the first 40 bytes go into the message, as the key may be refused for its very
            // length.
            throw LoadError("store key \"" + key.substr(0, 40) + "\" is empty or too long");
        }
        try {
            values[key] = read(value);
        } catch (const LoadError& e) {
            throw LoadError("store key \"" + key + "\": " + e.what());
        }
    }
    return values;
}

ReplayHeader ParseHeader(const json& document) {
    if (!document.is_object() || !document.contains("replay") || !document["replay"].is_object()) {
        throw LoadError("a replay is {\"replay\": {...}, \"steps\": [...]}");
    }
    const json& h = document["replay"];
    // The format is settled before the other fields are read, so a file of another format is
    // refused for that and not for a field it lacks.
    const int format = ReadInt(Member(h, "format"));
    if (format != ReplayHeader::kFormat) {
        throw LoadError("format " + std::to_string(format) + " is not one this build plays (" +
                        std::to_string(ReplayHeader::kFormat) + ")");
    }
    ReplayHeader header;
    header.build = ReadShortString(h, "build");
    header.scene = ReadShortString(h, "scene");
    if (!IsSafeSceneName(header.scene)) throw LoadError("bad scene name \"" + header.scene + "\"");
    header.sceneHash = ReadShortString(h, "sceneHash");
    header.level = ReadIntIn(h, "level", 0, 100'000);
    header.dt = ReadDoubleIn(h, "dt", 0.0001, 1.0);
    header.frames = ReadIntIn(h, "frames", 0, kMaxReplayFrames);
    const json& screen = Member(h, "screen");
    if (!screen.is_array() || screen.size() != 2) throw LoadError("\"screen\" is [width, height]");
    header.screenWidth = ReadInt(screen[0]);
    header.screenHeight = ReadInt(screen[1]);
    // Each side is held to the range on its own: 1280x720 passes, 1280x10 is refused.
    for (int side : {header.screenWidth, header.screenHeight}) {
        if (side < 16 || side > 8192) throw LoadError("\"screen\" lies outside 16..8192");
    }
    const json& clock = Member(h, "clock");
    if (!clock.is_object()) throw LoadError("\"clock\" is not an object");
    // A billion seconds is thirty years of play; beyond it a double counts frames badly.
    constexpr double kLongest = 1e9;
    header.clock.time = ReadDoubleIn(clock, "time", 0, kLongest);
    header.clock.unscaledTime = ReadDoubleIn(clock, "unscaledTime", 0, kLongest);
    header.clock.fixedTime = ReadDoubleIn(clock, "fixedTime", 0, kLongest);
    header.clock.fixedAccumulator = ReadDoubleIn(clock, "fixedAccumulator", -1, 1);
    // The range is checked as a double, so the narrowing to float cannot overflow.
    header.clock.timeScale = static_cast<float>(ReadDoubleIn(clock, "timeScale", 0, 100));
    const json& store = Member(h, "store");
    if (!store.is_object()) throw LoadError("\"store\" is not an object");
    header.ints = ReadStoreTable<int>(Member(store, "ints"), "ints",
                                      [](const json& v) { return ReadInt(v); });
    header.floats = ReadStoreTable<float>(Member(store, "floats"), "floats",
                                          [](const json& v) { return ReadFloat(v); });
    header.machine = Member(h, "machine");
    header.result = Member(h, "result");
    if (!header.machine.is_object() || !header.result.is_object()) {
        throw LoadError("\"machine\" and \"result\" are objects");
    }
    return header;
}

// Every step's frame lies inside the recording, so none waits past its end.
void CheckSteps(const json& document, const ReplayHeader& header) {
    if (!document.contains("steps") || !document["steps"].is_array()) {
        throw LoadError("needs \"steps\", an array");
    }
    const json& steps = document["steps"];
    if (steps.size() > kMaxReplaySteps) {
        throw LoadError("holds more than " + std::to_string(kMaxReplaySteps) + " steps");
    }
    int number = 0;
    for (const json& step : steps) {
        // Counted from 1 for the messages: the first element of the array is "step 1".
        ++number;
        const std::string where = "step " + std::to_string(number) + ": ";
        if (!step.is_object() || !step.contains("frame")) {
            throw LoadError(where + "a recorded step is an object with \"frame\"");
        }
        int frame = 0;
        try {
            frame = ReadInt(step["frame"]);
        } catch (const LoadError& e) {
            throw LoadError(where + "\"frame\": " + e.what());
        }
        // With 1210 frames, 0 to 1209 pass and 1210 is refused; a recording of 0 frames can hold
        // no steps.
        if (frame < 0 || frame >= header.frames) {
            throw LoadError(where + "frame " + std::to_string(frame) +
                            " lies outside the recording's " + std::to_string(header.frames) +
                            " frames");
        }
    }
}

json ReadDocument(const std::filesystem::path& file) {
    try {
        return ReadJsonFile(file);
    } catch (const LoadError& e) {
        throw ScriptError(std::string("cannot play the replay: ") + e.what());
    }
}

ScriptError Refused(const std::string& file, const LoadError& e) {
    return ScriptError("cannot play the replay " + file + ": " + e.what());
}

}  // namespace

// A braced list becomes a JSON object only when every element is a pair starting with a string.
// That is why the two numbers of "screen" come out as an array while "clock" comes out as an
// object.
json ReplayHeader::ToJson() const {
    return {{"format", kFormat},
            {"build", build},
            {"scene", scene},
            {"sceneHash", sceneHash},
            {"level", level},
            {"dt", dt},
            {"frames", frames},
            {"screen", {screenWidth, screenHeight}},
            {"clock",
             {{"time", clock.time},
              {"unscaledTime", clock.unscaledTime},
              {"fixedTime", clock.fixedTime},
              {"fixedAccumulator", clock.fixedAccumulator},
              {"timeScale", clock.timeScale}}},
            {"store", {{"ints", ints}, {"floats", floats}}},
            {"machine", machine},
            {"result", result}};
}

Replay ReadReplayFile(const std::filesystem::path& file) {
    return ParseReplay(ReadDocument(file), file.string());
}

// The header is read first because CheckSteps needs its frame count. Scenario::Parse runs outside
// the try, so what it throws reaches the caller unchanged.
Replay ParseReplay(const json& document, const std::string& file) {
    Replay replay;
    try {
        replay.header = ParseHeader(document);
        CheckSteps(document, replay.header);
    } catch (const LoadError& e) {
        throw Refused(file, e);
    }
    // What this build cannot play (an operation or an object another build had) is left out;
    // the rest plays.
    replay.script = Scenario::Parse(document, file, &replay.skipped);
    return replay;
}

// The whole file is still parsed as JSON, but the steps are not checked, so a header read here
// does not mean that ParseReplay will take the file.
ReplayHeader ReadReplayHeader(const std::filesystem::path& file) {
    const json document = ReadDocument(file);
    try {
        return ParseHeader(document);
    } catch (const LoadError& e) {
        throw Refused(file.string(), e);
    }
}

json ReplayDocument(const ReplayHeader& header, const json& steps) {
    return {{"replay", header.ToJson()}, {"steps", steps}};
}

bool WriteReplayFile(const std::filesystem::path& file, const json& document) {
    std::error_code error;
    // The part file lies in the same folder, so the rename stays within one file system.
    const std::filesystem::path part = file.string() + ".part";
    {
        // This block ends before the rename so that the stream is closed by then; Windows may
        // refuse to move a file that is still open.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << document.dump() << "\n";
        // Flushed before the test: bytes left in the buffer could otherwise fail to be written in
        // the destructor, where the failure goes unseen.
        out.flush();
        if (!out) {
            Log::Error("cannot write the replay " + file.string());
            std::filesystem::remove(part, error);
            return false;
        }
    }
    std::filesystem::rename(part, file, error);
    if (error) {
        // Logged before the removal, which reuses `error` and would overwrite the reason.
        Log::Error("cannot write the replay " + file.string() + ": " + error.message());
        std::filesystem::remove(part, error);
        return false;
    }
    return true;
}

const std::string& ThisBuild() {
    static const std::string build = GW_BUILD_ID;
    return build;
}

// FNV-1a takes in each byte by xor first and multiplies after, the product wrapping at 64 bits. An
// empty file therefore gives the starting value, cbf29ce484222325, while an unreadable one gives
// an empty string.
std::string FileFingerprint(const std::filesystem::path& file) {
    std::uint64_t hash = 14695981039346656037ull;
    try {
        const RegularFile in(file);
        char buffer[1 << 14];
        std::uintmax_t offset = 0;
        // The offset grows by what was read, not by the size of the buffer, so a short read skips
        // nothing; 0 ends the loop.
        while (const std::size_t got = in.ReadAt(offset, buffer, sizeof buffer)) {
            for (std::size_t i = 0; i < got; ++i) {
                // The cast keeps a byte such as 0xE9 from being sign-extended where char is
                // signed, which would change the upper bits and make the result depend on the
                // platform.
                hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ull;
            }
            offset += got;
        }
    } catch (const LoadError&) {
        return {};
    }
    // Sixteen digits and the closing zero; the padding keeps leading zeros, so the text has one
    // fixed length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace gw
