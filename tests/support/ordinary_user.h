#pragma once
// Runs a check in a child process as a user without special rights, so that file modes
// hold as they do for a player: root may write any file. Header-only, like temp_folder.h.

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <system_error>

namespace gw::test {

// The exit code of a child that could not give up root's rights; the test is skipped then.
constexpr int kNoOrdinaryUser = 77;

// Forks; the child hands `folder` (and everything in it) to an ordinary user when it runs
// as root, becomes that user, and exits with what body returns. -1 when it did not exit.
inline int RunAsOrdinaryUser(const std::filesystem::path& folder,
                             const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            std::error_code ignored;
            if (chown(folder.c_str(), kNobody, kNobody) != 0) _exit(kNoOrdinaryUser);
            for (const auto& entry :
                 std::filesystem::recursive_directory_iterator(folder, ignored)) {
                if (lchown(entry.path().c_str(), kNobody, kNobody) != 0) _exit(kNoOrdinaryUser);
            }
            if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
                _exit(kNoOrdinaryUser);
            }
        }
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace gw::test
