/*
 * Reads the settings of the local ads from a file in a temporary folder, with flags laid over
 * them, and compares the outcome with a table. Each row holds the file's text, the flags, the
 * three settings expected and whether a warning is due. A separate test turns error codes into
 * names and back.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/log/log.h"
#include "platform/sdk/local_ad_settings.h"
#include "support/temp_folder.h"

namespace gw {
namespace {

struct SettingsCase {
    const char* name;
    const char* file;  // null: no file
    LocalAdFlags flags;
    double fill;
    AdErrorCode error;
    double loadSeconds;
    // Compared for equality, so a row with false also demands that no "Local ads: " line is
    // logged.
    bool warns;
};

// GoogleTest finds this by its name and signature; without it a failing case would be printed as
// the raw bytes of the struct.
void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}

class LocalAdSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(LocalAdSettingsTest, FileThenFlags) {
    const SettingsCase& c = GetParam();
    test::TempFolder folder;
    if (c.file) folder.Write(LocalAdSettings::kFileName, c.file);
    ScopedLogCapture log;
    const LocalAdSettings settings = ReadLocalAdSettings(folder.Path(), c.flags);
    EXPECT_EQ(settings.fill, c.fill);
    EXPECT_EQ(settings.error, c.error);
    EXPECT_EQ(settings.loadSeconds, c.loadSeconds);
    EXPECT_EQ(log.Contains("Local ads: "), c.warns);
}

const LocalAdFlags kNoFlags{std::nullopt, std::nullopt};
// Valid JSON that no editor writes: the reader refuses it whole, as it does any JSON file.
const std::string kTooDeep =
    R"({"fill": 0.25, "x": )" + std::string(100000, '[') + std::string(100000, ']') + "}";

// The fail flag beats everything: fill is 1 in both file and flag, yet 0.0 comes out, with the
// flag's code in place of the file's. TooDeep loses even its valid 0.25. The rows keep bare
// pointers, so kTooDeep must outlive the tests.
INSTANTIATE_TEST_SUITE_P(
    Sources, LocalAdSettingsTest,
    ::testing::Values(
        SettingsCase{"Defaults", nullptr, kNoFlags, 1.0, AdErrorCode::NoFill, 0.5, false},
        SettingsCase{"File", R"({"fill": 0.25, "error": "NoNetwork", "loadSeconds": 2})", kNoFlags,
                     0.25, AdErrorCode::NoNetwork, 2.0, false},
        SettingsCase{"FillFlagWins",
                     R"({"fill": 0.25})",
                     {0.75, std::nullopt},
                     0.75,
                     AdErrorCode::NoFill,
                     0.5,
                     false},
        SettingsCase{"FailFlagFailsEveryLoadWithItsCode",
                     R"({"fill": 1, "error": "NoNetwork"})",
                     {1.0, AdErrorCode::InternalError},
                     0.0,
                     AdErrorCode::InternalError,
                     0.5,
                     false},
        SettingsCase{"BadValuesKeepTheirDefaults",
                     R"({"fill": 3, "error": "Gone", "loadSeconds": -1})", kNoFlags, 1.0,
                     AdErrorCode::NoFill, 0.5, true},
        SettingsCase{"NotJson", "fill = 0", kNoFlags, 1.0, AdErrorCode::NoFill, 0.5, true},
        SettingsCase{"TooDeep", kTooDeep.c_str(), kNoFlags, 1.0, AdErrorCode::NoFill, 0.5, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdErrorCode, NamesReadBack) {
    for (AdErrorCode code :
         {AdErrorCode::NoFill, AdErrorCode::NetworkError, AdErrorCode::NetworkTimeout,
          AdErrorCode::NoNetwork, AdErrorCode::InternalError, AdErrorCode::AdNotReady,
          AdErrorCode::AlreadyShowing}) {
        EXPECT_EQ(AdErrorCodeFromName(AdErrorCodeName(code)), code);
    }
    // Names are matched by exact case, and an unknown one gives no code.
    EXPECT_EQ(AdErrorCodeFromName("nofill"), std::nullopt);
}

}  // namespace
}  // namespace gw
