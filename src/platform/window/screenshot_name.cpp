/*
 * Builds screenshot paths and looks for a free name; it creates no file, so the name is free only
 * as of the check.
 */
#include "platform/window/screenshot_name.h"

namespace gw {

std::string ScreenshotFileName(const std::tm& localTime) {
    char name[64];
    std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S.png", &localTime);
    return name;
}

std::filesystem::path NewScreenshotPath(const std::filesystem::path& folder,
                                        const std::tm& localTime) {
    const std::filesystem::path first = folder / ScreenshotFileName(localTime);
    std::filesystem::path path = first;
    for (int n = 2; std::filesystem::exists(path); ++n) {
        // Built from first rather than path, so suffixes do not pile up as "-2-3".
        path = folder / (first.stem().string() + "-" + std::to_string(n) + ".png");
    }
    return path;
}

}  // namespace gw
