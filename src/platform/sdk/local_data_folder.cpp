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

}  // namespace gw
