/*
 * Works out where the per-user data folder lies and makes sure it exists. The search falls through
 * XDG_DATA_HOME, HOME, the user database and last the working folder, an empty path meaning that a
 * step found nothing. Choosing the path creates nothing on disk; that is left to EnsureFolder.
 */
#include "platform/app/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/log/log.h"

namespace gw {
namespace {

constexpr const char* kAppFolder = "groundwork";

// An environment path counts only when absolute: the XDG rules say a relative one is invalid.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path{};
}

std::filesystem::path HomeFolder() {
    std::filesystem::path home = AbsoluteFromEnvironment("HOME");
    if (!home.empty()) return home;
    // The entry belongs to the C library and a later lookup may overwrite it, so the folder is
    // copied into the returned path here.
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    Log::Warning("no home folder is known; keeping the data folder in the working folder");
    return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path DefaultDataFolder() {
    std::filesystem::path dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME");
    if (dataHome.empty()) dataHome = HomeFolder() / ".local" / "share";
    return dataHome / kAppFolder;
}

bool EnsureFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // An existing folder is no error to create_directories, so success is judged by what is there
    // now.
    if (!error && std::filesystem::is_directory(folder, error)) return true;
    Log::Error("cannot create data folder " + folder.string() + ": " +
               (error ? error.message() : "something that is not a folder is in the way"));
    return false;
}

}  // namespace gw
