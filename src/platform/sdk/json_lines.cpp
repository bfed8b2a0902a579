#include "platform/sdk/json_lines.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/core/json_file.h"
#include "platform/core/load_error.h"
#include "platform/log/log.h"

namespace gw {
namespace {

// Only the user reads what the local services keep.
constexpr mode_t kOutboxMode = 0600;

// Closes the descriptor on each return path of AppendJsonLine; a negative one, from a failed open,
// is left alone.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// An empty file, or one whose size or last byte cannot be read, counts as ending cleanly.
bool EndsInsideALine(int fd) {
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size <= 0) return false;
    char last = '\n';
    return ::pread(fd, &last, 1, size - 1) == 1 && last != '\n';
}

// write may accept fewer bytes than asked, so the loop goes on from done. An interrupted call is
// retried; a result of zero gives up rather than spin.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A write failure lasts (a full disk fails every write until space comes back), so an outbox
// logs each reason once, and that it is written again once it is. Empty failure: written.
void ReportWrite(const std::filesystem::path& file, const std::string& failure) {
    static std::mutex mutex;
    static std::map<std::string, std::string> lastFailures;  // by outbox
    const std::lock_guard lock(mutex);
    const auto last = lastFailures.find(file.string());
    if (failure.empty()) {
        if (last == lastFailures.end()) return;
        lastFailures.erase(last);
        Log::Info("Outbox " + file.string() + " is written again");
    } else if (last == lastFailures.end() || last->second != failure) {
        lastFailures[file.string()] = failure;
        Log::Error("Outbox " + file.string() + " " + failure);
    }
}

}  // namespace

bool AppendJsonLine(const std::filesystem::path& file, const nlohmann::ordered_json& value) {
    std::string line = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (line.size() + 1 > kMaxJsonLineBytes) {
        Log::Error("Outbox " + file.filename().string() + ": a record of " +
                   std::to_string(line.size()) + " bytes is too long and was not written");
        return false;
    }
    line += '\n';
    FileDescriptor fd(::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, kOutboxMode));
    if (fd.get() < 0) {
        ReportWrite(file, std::string("cannot be opened: ") + std::strerror(errno));
        return false;
    }
    // A line torn by an earlier crash is closed first, so this one starts on its own line.
    if (EndsInsideALine(fd.get())) line.insert(line.begin(), '\n');
    // One write of the whole line: O_APPEND keeps it in one piece at the end.
    if (!WriteAll(fd.get(), line)) {
        ReportWrite(file, std::string("cannot be written: ") + std::strerror(errno));
        return false;
    }
    ReportWrite(file, {});
    return true;
}

std::vector<nlohmann::ordered_json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> values;
    const std::string name = file.filename().string();
    JsonLinesReader(file, "Outbox").ReadToTheEnd([&](std::string_view line, int number) {
        try {
            values.push_back(ParseJsonText<nlohmann::ordered_json>(line, name));
        } catch (const LoadError&) {
            Log::Warning("Outbox " + name + ": line " + std::to_string(number) +
                         " is damaged and was skipped");
        }
    });
    return values;
}

JsonLinesReader::JsonLinesReader(std::filesystem::path file, std::string kind)
    : file_(std::move(file)), kind_(std::move(kind)) {}

void JsonLinesReader::ReadNew(const LineHandler& onLine) {
    std::error_code missing;
    if (file_.empty() || !std::filesystem::exists(file_, missing)) return;
    try {
        const RegularFile in(file_);
        const std::uintmax_t size = in.size();
        if (size < offset_) Restart();
        char piece[1 << 16];
        while (offset_ < size) {
            const std::size_t n = in.ReadAt(
                offset_, piece,
                static_cast<std::size_t>(std::min<std::uintmax_t>(sizeof piece, size - offset_)));
            if (n == 0) break;  // cut short meanwhile: the next reading sees its new size
            offset_ += n;
            Take({piece, n}, onLine);
        }
        problem_.clear();
    } catch (const LoadError& e) {
        if (problem_ != e.what()) {
            problem_ = e.what();
            Log::Warning(kind_ + ": " + problem_);
        }
    }
}

void JsonLinesReader::ReadToTheEnd(const LineHandler& onLine) {
    ReadNew(onLine);
    if (!line_.empty()) EndLine(onLine);
}

void JsonLinesReader::Take(std::string_view piece, const LineHandler& onLine) {
    while (!piece.empty()) {
        const std::size_t end = piece.find('\n');
        const std::string_view part = piece.substr(0, end);
        if (!skipping_ && line_.size() + part.size() > kMaxJsonFileBytes) {
            // Counted here, once: the rest of the line is passed over as it comes.
            ++number_;
            Log::Warning(kind_ + " " + file_.filename().string() + ": line " +
                         std::to_string(number_) + " is longer than " +
                         std::to_string(kMaxJsonFileBytes >> 20) + " MiB and was skipped");
            skipping_ = true;
            line_ = std::string();
        }
        if (!skipping_) line_.append(part);
        if (end == std::string_view::npos) return;
        EndLine(onLine);
        piece.remove_prefix(end + 1);
    }
}

void JsonLinesReader::EndLine(const LineHandler& onLine) {
    if (std::exchange(skipping_, false)) return;
    ++number_;
    if (!line_.empty()) onLine(line_, number_);
    line_ = std::string();  // a long line's buffer is not kept for the short ones after it
}

void JsonLinesReader::Restart() {
    offset_ = 0;
    line_ = std::string();
    skipping_ = false;
    number_ = 0;
}

}  // namespace gw
