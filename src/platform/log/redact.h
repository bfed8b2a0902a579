#pragma once
// Credentials in log lines and local records: only their first characters are shown, enough
// to tell two apart, never enough to use one.

#include <cstddef>
#include <string>
#include <string_view>

namespace gw {

inline constexpr size_t kShownSecretChars = 6;

inline std::string Redacted(std::string_view secret) {
    if (secret.size() <= kShownSecretChars) return std::string(secret.size(), '*');
    return std::string(secret.substr(0, kShownSecretChars)) + "…";
}

}  // namespace gw
