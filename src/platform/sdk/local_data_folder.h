#pragma once
// The folder where the local services of engines made from now on keep their files
// (settings, outboxes, the push inbox); the executable sets it to the data folder before
// the engine exists. Empty, the default: they keep nothing on disk.

#include <filesystem>

namespace gw {

void SetLocalDataFolder(std::filesystem::path folder);
const std::filesystem::path& LocalDataFolder();
// The file `name` in a local service's folder; empty where the folder is (nothing on disk).
std::filesystem::path LocalDataFile(const std::filesystem::path& folder, const char* name);

}  // namespace gw
