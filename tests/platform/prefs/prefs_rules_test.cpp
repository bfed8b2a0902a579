// The rules every preferences store keeps, checked on the memory store and on the SQLite one.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/log/log.h"
#include "platform/prefs/memory_prefs.h"
#include "platform/prefs/sqlite_prefs.h"
#include "support/temp_folder.h"

namespace gw {
namespace {

// Each TYPED_TEST body below is compiled and run once per type in Stores, with a new fixture, and
// so a new store, for each run.
template <typename Store>
class PrefsRulesTest : public ::testing::Test {
  protected:
    // The branch is chosen at compile time and the other one discarded, so a store type needs only
    // the constructor its own branch calls.
    std::unique_ptr<Prefs> MakeStore() {
        if constexpr (std::is_same_v<Store, SqlitePrefs>) {
            return std::make_unique<SqlitePrefs>(dir_ / "prefs.db");
        } else {
            return std::make_unique<Store>();
        }
    }
    // dir_ must stay above prefs_: the initializer of prefs_ calls MakeStore, which reads dir_.
    // Destruction runs the other way round, so a SQLite store is closed before its folder object
    // goes.
    test::TempFolder dir_;
    std::unique_ptr<Prefs> prefs_ = MakeStore();
};

using Stores = ::testing::Types<MemoryPrefs, SqlitePrefs>;
TYPED_TEST_SUITE(PrefsRulesTest, Stores);

TYPED_TEST(PrefsRulesTest, AbsentKeysReadZero) {
    // The base class depends on the template parameter, so its members are found only through
    // this->.
    Prefs& prefs = *this->prefs_;
    EXPECT_EQ(prefs.GetInt("Coins"), 0);
    EXPECT_EQ(prefs.GetFloat("TruckSeconds0"), 0.0f);
    EXPECT_FALSE(prefs.HasKey("Coins"));
    EXPECT_TRUE(prefs.AllInts().empty());
    EXPECT_TRUE(prefs.AllFloats().empty());
}

TYPED_TEST(PrefsRulesTest, WritesAreVisibleAtOnceUnderCaseSensitiveKeys) {
    Prefs& prefs = *this->prefs_;
    prefs.SetInt("sayi", 1);
    EXPECT_EQ(prefs.GetInt("sayi"), 1);
    prefs.SetInt("sayi", prefs.GetInt("sayi") + 1);
    EXPECT_EQ(prefs.GetInt("sayi"), 2);
    prefs.SetInt("Coins", 1400);
    prefs.SetInt("coins", 7);
    EXPECT_EQ(prefs.GetInt("Coins"), 1400);
    EXPECT_EQ(prefs.GetInt("coins"), 7);
    // This third spelling was never written, so it reads as an absent key even though two twins
    // exist.
    EXPECT_EQ(prefs.GetInt("COINS"), 0);
}

// A key holds the type of its last write; reading it as the other type gives 0.
struct TypeCase {
    const char* description;
    std::vector<PrefValue> writes;
};

// The cases share one store and one key, so each also starts from whatever type the case before it
// left. For {2.5f, 0} the last write is an int: GetInt gives 0, GetFloat gives 0 and not the old
// 2.5, and HasKey is true, which is what sets a stored zero apart from an absent key.
TYPED_TEST(PrefsRulesTest, KeyHoldsTheTypeOfItsLastWrite) {
    const TypeCase cases[] = {
        {"int", {42}},
        {"float", {2.5f}},
        {"int over float", {2.5f, 42}},
        {"float over int", {42, 2.5f}},
        {"zero int over float", {2.5f, 0}},
        {"zero float over int", {42, 0.0f}},
        {"int extremes", {INT_MIN, INT_MAX}},
        {"negative float", {-1e30f}},
    };
    Prefs& prefs = *this->prefs_;
    for (const TypeCase& c : cases) {
        for (const PrefValue& write : c.writes) {
            // get_if returns null when the variant holds the other type, so a null here means a
            // float.
            if (const int* i = std::get_if<int>(&write)) {
                prefs.SetInt("key", *i);
            } else {
                prefs.SetFloat("key", std::get<float>(write));
            }
        }
        const PrefValue& last = c.writes.back();
        const bool isInt = std::holds_alternative<int>(last);
        EXPECT_EQ(prefs.GetInt("key"), isInt ? std::get<int>(last) : 0) << c.description;
        EXPECT_EQ(prefs.GetFloat("key"), isInt ? 0.0f : std::get<float>(last)) << c.description;
        EXPECT_TRUE(prefs.HasKey("key")) << c.description;
        // The key must sit in one listing and be gone from the other; a store that kept both
        // entries after a change of type would fail one of these two lines.
        EXPECT_EQ(prefs.AllInts().contains("key"), isInt) << c.description;
        EXPECT_EQ(prefs.AllFloats().contains("key"), !isInt) << c.description;
    }
}

TYPED_TEST(PrefsRulesTest, DeleteKeyRemovesOnlyThatKey) {
    Prefs& prefs = *this->prefs_;
    prefs.SetInt("sayi", 3);
    prefs.SetFloat("TruckMinutes2", 1.0f);
    prefs.DeleteKey("sayi");
    // Deleting a key that does not exist must do nothing, and above all not disturb the float
    // checked below.
    prefs.DeleteKey("never-written");
    EXPECT_FALSE(prefs.HasKey("sayi"));
    EXPECT_EQ(prefs.GetInt("sayi"), 0);
    EXPECT_EQ(prefs.GetFloat("TruckMinutes2"), 1.0f);
}

TYPED_TEST(PrefsRulesTest, DeleteAllRemovesEveryKeyAndLaterWritesWork) {
    Prefs& prefs = *this->prefs_;
    prefs.SetInt("FirstRun", 3);
    prefs.SetInt("0Exhaust0", 3);
    prefs.SetFloat("TruckSeconds0", 12.5f);
    prefs.DeleteAll();
    EXPECT_TRUE(prefs.AllInts().empty());
    EXPECT_TRUE(prefs.AllFloats().empty());
    EXPECT_EQ(prefs.GetInt("FirstRun"), 0);
    prefs.SetInt("FirstRun", 3);
    EXPECT_EQ(prefs.GetInt("FirstRun"), 3);
}

TYPED_TEST(PrefsRulesTest, DumpListsIntsAndFloatsApart) {
    Prefs& prefs = *this->prefs_;
    EXPECT_EQ(DumpJson(prefs),
              nlohmann::json::parse(R"({"ints": {}, "floats": {}, "unsaved": []})"));
    prefs.SetInt("Coins", 1400);
    prefs.SetInt("Star4", 3);
    prefs.SetFloat("TruckSeconds4", 12.5f);
    // The save comes before the dump because the expected text has an empty "unsaved" list.
    prefs.Save();
    EXPECT_EQ(DumpJson(prefs), nlohmann::json::parse(R"({"ints": {"Coins": 1400, "Star4": 3},
                                                         "floats": {"TruckSeconds4": 12.5},
                                                         "unsaved": []})"));
}

// A number no dump can show is refused with a line; the key keeps what it held.
TYPED_TEST(PrefsRulesTest, NonFiniteFloatsAreRefusedAndLogged) {
    Prefs& prefs = *this->prefs_;
    prefs.SetFloat("TruckSeconds0", 12.5f);
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        // A new capture for each value, so that the line logged for NaN cannot satisfy the check
        // for infinity.
        ScopedLogCapture log;
        prefs.SetFloat("TruckSeconds0", bad);
        // Two sides of a refusal: a key with a value keeps it, and a key without one is not
        // created.
        prefs.SetFloat("Fresh", bad);
        EXPECT_EQ(prefs.GetFloat("TruckSeconds0"), 12.5f);
        EXPECT_FALSE(prefs.HasKey("Fresh"));
        EXPECT_TRUE(log.Contains("refused to store")) << bad;
        EXPECT_TRUE(log.Contains("\"Fresh\""));
    }
    prefs.Save();
    EXPECT_EQ(DumpJson(prefs)["floats"], nlohmann::json::parse(R"({"TruckSeconds0": 12.5})"));
}

}  // namespace
}  // namespace gw
