// What reaches the log's sinks: one line for every message, whatever text it carries.

#include <gtest/gtest.h>

#include <string>

#include "platform/log/log.h"

namespace gw {
namespace {

// A message may carry text from outside (a push message's sender, a file's name): its control
// characters are written escaped, so it can neither start a line of its own nor steer a
// terminal, and every other byte, UTF-8 included, stays as it was.
TEST(Log, ControlCharactersAreEscapedAndTextStaysAsItWas) {
    const struct {
        std::string message;
        std::string written;
    } cases[] = {
        {"Received a new message from: news\n[error] progress not saved: FORGED",
         "Received a new message from: news\\x0a[error] progress not saved: FORGED"},
        {"carriage\rreturn, tab\tand bell\a", "carriage\\x0dreturn, tab\\x09and bell\\x07"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"\x1b[2Jescape and delete\x7f", "\\x1b[2Jescape and delete\\x7f"},
        {"Kargo Bırakıldı: çığ öğüş ÇĞİÖŞÜ €", "Kargo Bırakıldı: çığ öğüş ÇĞİÖŞÜ €"},
    };
    ScopedLogCapture capture;
    for (const auto& c : cases) Log::Info(c.message);
    ASSERT_EQ(capture.Lines().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(capture.Lines()[i].text, cases[i].written);
    }
}

}  // namespace
}  // namespace gw
