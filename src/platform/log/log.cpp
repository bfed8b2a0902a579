/*
 * Filters diagnostic lines by level, escapes them and hands them to standard error and the added
 * sinks. The settings and the sink list live in one shared state behind one mutex. Write holds
 * that mutex while the sinks run, so lines from different threads do not interleave, and a sink
 * must not call back into Log, which would lock the same mutex again.
 */
#include "platform/log/log.h"

#include <algorithm>
#include <cstdio>

namespace gw {
namespace {

class StreamSink : public LogSink {
  public:
    // `owned` decides whether the destructor closes the file: true for one opened by AddFileSink,
    // false for stderr, which must stay open.
    StreamSink(std::FILE* file, bool owned) : file_(file), owned_(owned) {}
    ~StreamSink() override {
        if (owned_) std::fclose(file_);
    }
    void Write(const LogLine& line) override {
        std::fprintf(file_, "[%s] %s\n", LogLevelName(line.level), line.text.c_str());
        // Flushed per line, so lines already written are not lost in the stream's buffer if the
        // program crashes.
        std::fflush(file_);
    }

  private:
    std::FILE* file_;
    bool owned_;
};

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    StreamSink standardError{stderr, false};
    bool standardErrorOn = true;
    LogLevel standardErrorMinimum = LogLevel::Warning;
    LogLevel minimum = LogLevel::Debug;
};

// Built on first use, so logging also works from static initialisers of other source files.
LogState& State() {
    static LogState state;
    return state;
}

// Messages carry outside text (a push message's sender, a file's name, an address): each
// control character is written as \xHH, so no message can start a line of its own or steer
// a terminal. Every other byte stays, so UTF-8 text reads as it was.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up could compare as
        // negative and be escaped as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
            continue;
        }
        // Backslash, x, two hex digits and the terminator: a newline becomes \x0a.
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02x", byte);
        out += escape;
    }
    return out;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void CaptureSink::Write(const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
}

// Returns a copy, so the caller can walk it while other threads go on writing.
std::vector<LogLine> CaptureSink::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool CaptureSink::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.text.find(fragment) != std::string::npos;
    });
}

void CaptureSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(std::move(sink));
}

// Removes each entry holding this same sink; one that was not added is no error.
void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

void Log::EnableStandardError(bool on) {
    std::lock_guard lock(State().mutex);
    State().standardErrorOn = on;
}

void Log::SetStandardErrorLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().standardErrorMinimum = level;
}

bool Log::AddFileSink(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) {
        // Error takes the state's mutex itself, so this function must not hold it here.
        Error("cannot open log file " + path);
        return false;
    }
    AddSink(std::make_shared<StreamSink>(file, true));
    return true;
}

// With the starting settings and no added sinks, Info is not wanted but Warning is; one added sink
// makes all levels from the minimum up wanted.
bool Log::Wanted(LogLevel level) {
    std::lock_guard lock(State().mutex);
    const auto& state = State();
    return level >= state.minimum &&
           (!state.sinks.empty() || (state.standardErrorOn && level >= state.standardErrorMinimum));
}

void Log::Write(LogLevel level, std::string_view text) {
    // One outside SDK continuation may log from its own thread, hence the lock.
    std::lock_guard lock(State().mutex);
    auto& state = State();
    if (level < state.minimum) return;
    // Escaped after the level check, so dropped lines cost no copy, and once for all sinks.
    LogLine line{level, Escaped(text)};
    if (state.standardErrorOn && level >= state.standardErrorMinimum) {
        state.standardError.Write(line);
    }
    for (auto& sink : state.sinks) sink->Write(line);
}

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CaptureSink>()) {
    Log::AddSink(sink_);
}

// Removes by identity, so captures that overlap in time do not disturb each other.
ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(sink_);
}

}  // namespace gw
