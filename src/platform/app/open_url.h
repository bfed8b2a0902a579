#pragma once
// Opening a web address in the user's browser. Only http and https addresses are opened, and
// the address reaches the desktop opener as a single argument of a directly started program:
// no shell ever sees it. The opener runs detached; the game never waits for the browser.

#include <string>
#include <string_view>

namespace gw {

// http:// or https:// (any case) followed by something, and no spaces or control characters.
bool IsOpenableUrl(std::string_view url);

class UrlOpener {
  public:
    // The program that opens addresses, looked up on PATH unless it names a path.
    explicit UrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}

    // Starts `program url`; false (with a log line) when the address is refused or the
    // program cannot be started.
    bool Open(const std::string& url) const;

  private:
    std::string program_;
};

// Opens the address with the desktop's opener.
bool OpenUrl(const std::string& url);

}  // namespace gw
