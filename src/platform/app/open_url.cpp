#include "platform/app/open_url.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/log/log.h"

namespace gw {
namespace {

// A refused address may hold anything: show it short. The log writes its control bytes as
// \xHH; its backslashes are written so too, so the address cannot fake such an escape.
constexpr std::size_t kLoggedAddressLength = 200;

std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text.substr(0, kLoggedAddressLength)) {
        if (c == '\\') {
            out += "\\x5c";
        } else {
            out += c;
        }
    }
    if (text.size() > kLoggedAddressLength) out += "...";
    return out;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char wanted, char given) {
               return std::tolower(static_cast<unsigned char>(given)) == wanted;
           });
}

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

// The PATH search is done before forking, because between fork and exec only
// async-signal-safe calls are allowed and execvp may allocate.
std::string FindProgram(const std::string& program) {
    if (program.find('/') != std::string::npos) return IsExecutableFile(program) ? program : "";
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    // Empty entries (the working folder) are skipped: a file dropped there must not run.
    while (!folders.empty()) {
        const std::size_t end = std::min(folders.find(':'), folders.size());
        const std::string folder(folders.substr(0, end));
        folders.remove_prefix(std::min(end + 1, folders.size()));
        const std::string candidate = folder + "/" + program;
        if (!folder.empty() && IsExecutableFile(candidate)) return candidate;
    }
    return "";
}

void ReportErrnoAndExit(int fd) {
    const int error = errno;
    [[maybe_unused]] ssize_t written = write(fd, &error, sizeof error);
    _exit(127);
}

// Double fork: the intermediate child exits at once and is reaped here, so the opener is
// adopted by init and never lingers as our zombie. A close-on-exec pipe carries the errno of a
// failed exec back; it reads empty when the program started.
int StartDetached(const std::string& program, const std::string& argument) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return errno;
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()),
                    nullptr};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const pid_t opener = fork();
        if (opener == 0) {
            execv(argv[0], argv);
            ReportErrnoAndExit(fds[1]);
        }
        if (opener < 0) ReportErrnoAndExit(fds[1]);
        _exit(0);
    }
    const int forkError = errno;
    close(fds[1]);
    if (child < 0) {
        close(fds[0]);
        return forkError;
    }
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    while ((got = read(fds[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(fds[0]);
    return got == sizeof error ? error : 0;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    const std::size_t schemeLength = StartsWithNoCase(url, "https://")  ? 8
                                     : StartsWithNoCase(url, "http://") ? 7
                                                                        : 0;
    return schemeLength > 0 && url.size() > schemeLength &&
           std::none_of(url.begin(), url.end(), [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return byte <= 0x20 || byte == 0x7f;
           });
}

bool UrlOpener::Open(const std::string& url) const {
    if (!IsOpenableUrl(url)) {
        Log::Warning("refused to open address \"" + Printable(url) +
                     "\": only http and https addresses are opened");
        return false;
    }
    const std::string path = FindProgram(program_);
    if (path.empty()) {
        Log::Error("cannot open address: the opener " + program_ + " was not found");
        return false;
    }
    if (const int error = StartDetached(path, url)) {
        Log::Error("cannot open address: starting " + path + " failed: " + std::strerror(error));
        return false;
    }
    return true;
}

bool OpenUrl(const std::string& url) {
    return UrlOpener().Open(url);
}

}  // namespace gw
