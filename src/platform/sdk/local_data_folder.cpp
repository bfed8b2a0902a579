#include "platform/sdk/local_data_folder.h"

namespace gw {
namespace {

std::filesystem::path gFolder;

}  // namespace

void SetLocalDataFolder(std::filesystem::path folder) {
    gFolder = std::move(folder);
}

const std::filesystem::path& LocalDataFolder() {
    return gFolder;
}

std::filesystem::path LocalDataFile(const std::filesystem::path& folder, const char* name) {
    // Without the empty test, joining would give the bare name, a path relative to the working
    // directory.
    return folder.empty() ? std::filesystem::path{} : folder / name;
}

}  // namespace gw
