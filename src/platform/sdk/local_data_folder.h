#pragma once
// The folder where the local services of engines made from now on keep their files
// (settings, outboxes, the push inbox); the executable sets it to the data folder before
// the engine exists. Empty, the default: they keep nothing on disk.

#include <filesystem>

namespace gw {

void SetLocalDataFolder(std::filesystem::path folder);
const std::filesystem::path& LocalDataFolder();

}  // namespace gw
