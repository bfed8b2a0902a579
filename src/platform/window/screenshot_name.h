#pragma once
// Where a screenshot taken with F12 goes: screenshot-YYYYmmdd-HHMMSS.png in the data
// folder, from the local time it was taken, so pictures sort by time in a file list.

#include <ctime>
#include <filesystem>
#include <string>

namespace gw {

std::string ScreenshotFileName(const std::tm& localTime);
// A path in `folder` that no file has yet: a second picture in the same second gets
// "-2" before the extension, a third "-3", and so on, so no picture is overwritten.
std::filesystem::path NewScreenshotPath(const std::filesystem::path& folder,
                                        const std::tm& localTime);

}  // namespace gw
