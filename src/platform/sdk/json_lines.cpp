#include "platform/sdk/json_lines.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

#include "platform/log/log.h"

namespace gw {
namespace {

// Only the user reads what the local services keep.
constexpr mode_t kOutboxMode = 0600;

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

bool EndsInsideALine(int fd) {
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size <= 0) return false;
    char last = '\n';
    return ::pread(fd, &last, 1, size - 1) == 1 && last != '\n';
}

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
    std::ifstream in(file, std::ios::binary);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        nlohmann::ordered_json value =
            nlohmann::ordered_json::parse(line, nullptr, /*allow_exceptions=*/false);
        if (value.is_discarded()) {
            Log::Warning("Outbox " + file.filename().string() + ": line " + std::to_string(number) +
                         " is damaged and was skipped");
            continue;
        }
        values.push_back(std::move(value));
    }
    return values;
}

}  // namespace gw
