/*
 * Formats window sizes as text and forwards addresses to the free opener function.
 */
#include "platform/app/app_host.h"

#include "platform/app/open_url.h"

namespace gw {

std::string DisplayMode::Label() const {
    if (fullScreen) return "Full screen";
    return std::to_string(width) + " x " + std::to_string(height);
}

bool AppHost::OpenUrl(const std::string& url) {
    // The leading :: picks the free function; the plain name would find this member and recurse.
    return ::gw::OpenUrl(url);
}

}  // namespace gw
