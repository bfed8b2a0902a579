#pragma once
// The debug log: diagnostic lines with a level, fanned out to any number of sinks.
// Lines never affect play; sinks are standard error, a file (--log) and an in-memory
// capture that tests read back.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

// Collects lines in memory; tests assert on them.
class CaptureSink : public LogSink {
  public:
    void Write(const LogLine& line) override;
    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view fragment) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

class Log {
  public:
    // Sinks are shared so a test can keep its capture after removing it.
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // Lines below this level are dropped before reaching any sink.
    static void SetMinimumLevel(LogLevel level);
    // Standard error is a sink like any other; on by default for warnings and errors, so
    // a run's own messages stay readable. Everything reaches the other sinks.
    static void EnableStandardError(bool on);
    static void SetStandardErrorLevel(LogLevel level);
    // Appends to a file; returns false (and logs why) when it cannot be opened.
    static bool AddFileSink(const std::string& path);

    // Whether a line of this level would reach any sink; lets a caller skip building a
    // long line nobody reads.
    static bool Wanted(LogLevel level);
    // Control characters of `text` reach the sinks as \xHH: one message is one line.
    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
};

// Adds a capture sink for its lifetime; the usual fixture of tests that read the log.
class ScopedLogCapture {
  public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    std::vector<LogLine> Lines() const { return sink_->Lines(); }
    bool Contains(std::string_view fragment) const { return sink_->Contains(fragment); }

  private:
    std::shared_ptr<CaptureSink> sink_;
};

}  // namespace gw
