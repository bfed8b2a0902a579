#include "platform/prefs/sqlite_prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>

#include "platform/log/log.h"
#include "support/ordinary_user.h"
#include "support/small_disk.h"
#include "support/temp_folder.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// Runs body in a forked process and returns its exit code (-1 when it did not exit). The
// child ends the way body says: a normal exit, or _exit to skip every destructor.
int RunInChildProcess(const std::function<int()>& body) {
    // The child gets a copy of the stdio buffers. Text still waiting in them would be printed
    // twice, once by each process, if it were not flushed before the fork.
    std::fflush(nullptr);
    const pid_t child = fork();
    // The child never gets past this line. When body returns, its own locals, such as a store,
    // have been destroyed, but std::exit does not unwind the frames above, so the fixture's
    // TempFolder is not destroyed in the child and the files stay for the parent.
    if (child == 0) std::exit(body());
    int status = 0;
    // -1 covers a failed fork, a failed wait and, below, death by a signal. It cannot be mistaken
    // for a real exit code, which is 0 to 255.
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Creates the file or replaces all it held; the temporary stream is closed by the end of the
// statement, so the bytes can be read at once.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Files in the folder whose name starts with prefix.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    // A directory is listed in no fixed order; sorting lets callers rely on the first entry.
    std::sort(found.begin(), found.end());
    return found;
}

class SqlitePrefsTest : public ::testing::Test {
  protected:
    // Declared before file_, whose initializer uses it.
    test::TempFolder dir_;
    fs::path file_ = dir_ / "prefs.db";
};

// Keys a careless store would mangle: quotes and SQL, case twins, empty, non-ASCII, a NUL.
const std::string kOddKeys[] = {
    "it's\"; DROP TABLE prefs; --", "Coins", "coins", "", "kazı", std::string("a\0b", 3),
};

// Float values that must come back bit for bit (non-finite ones are never stored).
const float kOddFloats[] = {
    -0.0f,
    std::numeric_limits<float>::denorm_min(),
    std::numeric_limits<float>::max(),
    0.1f,
};

TEST_F(SqlitePrefsTest, SavedValuesSurviveAProcessRestart) {
    const int exitCode = RunInChildProcess([&]() -> int {
        SqlitePrefs prefs(file_);
        for (std::size_t i = 0; i < std::size(kOddKeys); ++i) {
            // Each key gets its own number, so values swapped between keys are noticed: "Coins" at
            // index 1 holds INT_MIN + 1 and its twin "coins" INT_MIN + 2.
            prefs.SetInt(kOddKeys[i], INT_MIN + static_cast<int>(i));
        }
        for (std::size_t i = 0; i < std::size(kOddFloats); ++i) {
            prefs.SetFloat("f" + std::to_string(i), kOddFloats[i]);
        }
        prefs.SetInt("Max", INT_MAX);
        // Set and deleted before the first save, so the file must end up without it.
        prefs.SetInt("sayi", 5);
        prefs.DeleteKey("sayi");
        prefs.Save();
        _exit(prefs.HasPendingChanges() ? 1 : 0);  // no destructor: Save alone made it last
    });
    ASSERT_EQ(exitCode, 0);

    SqlitePrefs prefs(file_);
    for (std::size_t i = 0; i < std::size(kOddKeys); ++i) {
        EXPECT_EQ(prefs.GetInt(kOddKeys[i]), INT_MIN + static_cast<int>(i)) << kOddKeys[i];
    }
    for (std::size_t i = 0; i < std::size(kOddFloats); ++i) {
        // The bits are compared because == would accept 0.0f for -0.0f.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.GetFloat("f" + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(kOddFloats[i]))
            << kOddFloats[i];
    }
    EXPECT_EQ(prefs.GetInt("Max"), INT_MAX);
    EXPECT_FALSE(prefs.HasKey("sayi"));
    // Six odd keys and "Max" make 7. The floats are not counted here, and a surviving "sayi" would
    // make it 8.
    EXPECT_EQ(prefs.AllInts().size(), std::size(kOddKeys) + 1);
}

TEST_F(SqlitePrefsTest, UnsavedChangesAreSavedWhenTheStoreCloses) {
    const int exitCode = RunInChildProcess([&]() -> int {
        SqlitePrefs prefs(file_);
        prefs.SetInt("Coins", 1400);
        prefs.SetFloat("TruckSeconds3", 12.25f);
        return 0;  // a normal quit: the store is destroyed on the way out
    });
    ASSERT_EQ(exitCode, 0);
    SqlitePrefs prefs(file_);
    EXPECT_EQ(prefs.GetInt("Coins"), 1400);
    EXPECT_EQ(prefs.GetFloat("TruckSeconds3"), 12.25f);
}

// FirstRun must vanish, Coins must have its second value and Type must change from float to int,
// all in one save. If the deletion were applied after the new writes, Coins and Type would be lost
// too.
TEST_F(SqlitePrefsTest, DeleteAllAndTheWritesAfterItAreSavedTogether) {
    {
        SqlitePrefs prefs(file_);
        prefs.SetInt("FirstRun", 3);
        prefs.SetInt("Coins", 900);
        prefs.SetFloat("Type", 1.5f);
        prefs.Save();
        prefs.DeleteAll();
        prefs.SetInt("Coins", 1400);  // written again after the delete-all
        prefs.SetInt("Type", 2);      // and with the other type
        prefs.Save();
    }
    SqlitePrefs prefs(file_);
    EXPECT_EQ(prefs.AllInts(), (std::map<std::string, int>{{"Coins", 1400}, {"Type", 2}}));
    EXPECT_TRUE(prefs.AllFloats().empty());
}

// One way to break a store: make gets the path where the file should be and leaves the broken file
// there.
struct Damage {
    const char* description;
    std::function<void(const fs::path&)> make;
    bool rowsSurvive = false;  // some of the keyN = N rows still read
};

// There is no call to Save: the store is destroyed when the function returns, and that writes the
// rows. Each value equals the number in its key, which lets a test check a recovered row without a
// list.
void FillWithKeys(const fs::path& file, int count) {
    SqlitePrefs prefs(file);
    for (int i = 0; i < count; ++i) prefs.SetInt("key" + std::to_string(i), i);
}

// Opening with both in and out keeps the existing bytes, where out alone would empty the file. The
// file must already exist.
void OverwriteBytes(const fs::path& file, std::size_t offset, const std::string& bytes) {
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(static_cast<std::streamoff>(offset));
    io << bytes;
}

// In the SQLite header the two bytes at offset 16 are the page size, high byte first, so 00 03
// means 3, which is not a valid size. The string needs its explicit length because it starts with
// a NUL. In the broken-page case 4096 bytes are replaced from offset 8192 on, while the header
// stays intact, so rows elsewhere can still be read. The foreign table is a sound database whose
// prefs table has other columns.
const Damage kDamages[] = {
    {"not a database", [](const fs::path& f) { WriteFile(f, "just some text\n"); }},
    {"impossible page size in the header",
     [](const fs::path& f) {
         FillWithKeys(f, 10);
         OverwriteBytes(f, 16, std::string("\x00\x03", 2));
     }},
    {"broken table page",
     [](const fs::path& f) {
         FillWithKeys(f, 2000);
         OverwriteBytes(f, 4096 * 2, std::string(4096, '\xee'));
     },
     true},
    {"someone else's table",
     [](const fs::path& f) {
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
    {"with a stray journal",
     [](const fs::path& f) {
         WriteFile(f, "garbage");
         WriteFile(fs::path(f) += "-wal", "a journal of the damaged file");
     }},
};

TEST_F(SqlitePrefsTest, DamagedFileIsMovedAsideAndAFreshStoreStartsWithTheRowsThatRead) {
    for (const Damage& damage : kDamages) {
        // A folder for each case, so the copies moved aside in one case are not found by the next.
        test::TempFolder dir;
        const fs::path file = dir / "prefs.db";
        damage.make(file);
        // The bytes must be read before the store opens, because opening moves the damaged file
        // away and puts a new one at this path.
        const std::string before = ReadFile(file);
        const fs::path wal = fs::path(file) += "-wal";
        const std::string walBefore = fs::exists(wal) ? ReadFile(wal) : "";
        {
            // Started before the store is built, since the recovery and its log lines happen in
            // the constructor.
            ScopedLogCapture log;
            SqlitePrefs prefs(file);
            EXPECT_TRUE(prefs.IsOpen()) << damage.description;
            const std::map<std::string, int> recovered = prefs.AllInts();
            EXPECT_EQ(!recovered.empty(), damage.rowsSurvive) << damage.description;
            // The largest case writes 2000 rows, so a full 2000 would mean that the damage had hit
            // none of them.
            EXPECT_LT(recovered.size(), 2000u) << damage.description;
            for (const auto& [key, value] : recovered) {
                // A recovered row must still pair the right key with the right value: key17 may be
                // missing, but it may not hold anything except 17.
                EXPECT_EQ(key, "key" + std::to_string(value)) << damage.description;
            }
            EXPECT_TRUE(log.Contains("recovered " + std::to_string(recovered.size()) + " keys"))
                << damage.description;
            EXPECT_FALSE(prefs.HasPendingChanges()) << "the recovered rows are saved at once";

            const auto copies = FilesStartingWith(dir.Path(), "prefs.db.damaged-");
            // front() below must not be called on an empty list, so this check stops the test.
            ASSERT_FALSE(copies.empty()) << damage.description;
            // The copy of the database comes first in the sorted list, because its name is the
            // beginning of the name of its "-wal" companion.
            const fs::path copy = copies.front();
            EXPECT_EQ(ReadFile(copy), before) << damage.description;
            if (!walBefore.empty()) {
                EXPECT_EQ(ReadFile(fs::path(copy) += "-wal"), walBefore) << damage.description;
            }
            // One single line must have the level, both paths and the word; the same facts spread
            // over several lines do not count.
            bool logged = false;
            for (const LogLine& line : log.Lines()) {
                logged |= line.level >= LogLevel::Warning &&
                          line.text.find(file.string()) != std::string::npos &&
                          line.text.find(copy.string()) != std::string::npos &&
                          line.text.find("damaged") != std::string::npos;
            }
            EXPECT_TRUE(logged) << damage.description;
            // Not saved by hand: the end of this block closes the store, and the reopened one must
            // find the value in the new file.
            prefs.SetInt("Coins", 1400);
        }
        SqlitePrefs reopened(file);
        EXPECT_EQ(reopened.GetInt("Coins"), 1400) << damage.description;
        // Coins alone gives a size of 1, so more than 1 means that the recovered rows reached the
        // disk too.
        EXPECT_EQ(reopened.AllInts().size() > 1, damage.rowsSurvive) << damage.description;
    }
}

// Each pass overwrites the file with text after the store of the pass before has closed, so the
// second move happens with a first copy already there and must not replace it.
TEST_F(SqlitePrefsTest, EveryDamagedCopyIsKept) {
    for (const char* text : {"first damage", "second damage"}) {
        WriteFile(file_, text);
        SqlitePrefs prefs(file_);
        EXPECT_TRUE(prefs.IsOpen());
    }
    const auto copies = FilesStartingWith(dir_.Path(), "prefs.db.damaged-");
    ASSERT_EQ(copies.size(), 2u);
    std::vector<std::string> contents{ReadFile(copies[0]), ReadFile(copies[1])};
    // Which copy sorts first by name depends on how the store names them, so the contents are put
    // in order before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

// SQLite takes a file of zero length for a new database, so opening one must neither move it aside
// nor warn.
TEST_F(SqlitePrefsTest, EmptyFileIsAFreshDatabaseNotDamage) {
    WriteFile(file_, "");
    ScopedLogCapture log;
    SqlitePrefs prefs(file_);
    EXPECT_TRUE(prefs.IsOpen());
    EXPECT_TRUE(FilesStartingWith(dir_.Path(), "prefs.db.damaged-").empty());
    EXPECT_FALSE(log.Contains("damaged"));
}

// Stores that cannot be opened for writing. Each case leaves what a player had (Coins =
// 1550, where there is a store at all) and takes away the means to write it; the run must
// play with what can be read, say why nothing is saved, keep its own changes in memory and
// leave the file exactly as it was.
struct Unwritable {
    const char* description;
    std::function<void(const fs::path& folder)> take;
    int coins;  // what the player keeps for the run
};

// The value reaches the file when the local store is destroyed on return.
void StoreCoins(const fs::path& file) {
    SqlitePrefs prefs(file);
    prefs.SetInt("Coins", 1550);
}

const Unwritable kUnwritables[] = {
    {"read-only file",
     [](const fs::path& folder) {
         StoreCoins(folder / "prefs.db");
         fs::permissions(folder / "prefs.db", fs::perms::owner_read);
     },
     1550},
    {"read-only folder",
     [](const fs::path& folder) {
         StoreCoins(folder / "prefs.db");
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
     },
     1550},
    {"read-only files and folder, the journal left by a killed run",
     [](const fs::path& folder) {
         const int code = RunInChildProcess([&]() -> int {
             SqlitePrefs prefs(folder / "prefs.db");
             prefs.SetInt("Coins", 1550);
             prefs.Save();
             _exit(0);  // killed: the value lives in the journal beside the file
         });
         if (code != 0) return;
         // The loop takes in the journal files as well as the database, so none of them can be
         // written.
         for (const auto& entry : fs::directory_iterator(folder)) {
             fs::permissions(entry.path(), fs::perms::owner_read);
         }
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
     },
     1550},
    {"read-only folder, a damaged journal in it",
     [](const fs::path& folder) {
         StoreCoins(folder / "prefs.db");
         WriteFile(folder / "prefs.db-wal", std::string(64, 'x'));
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
     },
     1550},
    {"a folder in the file's place",
     [](const fs::path& folder) { fs::create_directory(folder / "prefs.db"); }, 0},
    {"no file, and a folder it cannot be made in",
     [](const fs::path& folder) {
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
     },
     0},
};

// Permission bits do not stop root, hence the run as an ordinary user. The callback returns a
// different number for each failed check, 10 to 17, so the code in the failure message tells which
// one it was.
TEST_F(SqlitePrefsTest, AStoreThatCannotBeWrittenIsReadAndLeftAsItIs) {
    for (const Unwritable& c : kUnwritables) {
        SCOPED_TRACE(c.description);
        test::TempFolder dir;
        const fs::path file = dir / "prefs.db";
        const int code = test::RunAsOrdinaryUser(dir.Path(), [&]() -> int {
            c.take(dir.Path());
            // Read after take, which is what creates the file. One case puts a folder at this path
            // and another nothing at all, and neither has bytes to compare.
            const std::string before = fs::is_regular_file(file) ? ReadFile(file) : "";
            {
                ScopedLogCapture log;
                SqlitePrefs prefs(file);
                if (prefs.IsOpen()) return 10;
                if (prefs.GetInt("Coins") != c.coins) return 11;
                if (prefs.SaveProblem().find("cannot open " + file.string() + " for writing") ==
                    std::string::npos) {
                    return 12;
                }
                if (!log.Contains("progress will not be saved")) return 13;
                prefs.SetInt("Coins", 9);
                prefs.Save();
                if (prefs.GetInt("Coins") != 9 || !prefs.HasPendingChanges()) return 14;
                if (prefs.UnsavedKeys() != std::vector<std::string>{"Coins"}) return 15;
            }
            // The inner block has ended, so the store is closed and its last attempt to save Coins
            // = 9 is covered by the comparison as well.
            const std::string after = fs::is_regular_file(file) ? ReadFile(file) : "";
            if (after != before) return 16;
            return FilesStartingWith(dir.Path(), "prefs.db.damaged-").empty() ? 0 : 17;
        });
        // GTEST_SKIP returns from the whole test, so the remaining cases are not tried either.
        if (code == test::kNoOrdinaryUser) GTEST_SKIP() << "cannot run as an ordinary user";
        EXPECT_EQ(code, 0);
    }
}

// A disk that is full when the game starts: the store reads what it holds and writes nothing.
TEST_F(SqlitePrefsTest, AFullDiskAtOpenKeepsTheProgressForTheRun) {
    StoreCoins(file_);
    const std::string before = ReadFile(file_);
    const int code = RunInChildProcess([&]() -> int {
        // By default SIGXFSZ kills a process that writes past its size limit. Ignored, it lets the
        // write fail with EFBIG, an error the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is changed, and only in the child. At 0 a write to a regular file
        // fails, even inside its present length.
        limit.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &limit);
        SqlitePrefs prefs(file_);
        prefs.SetInt("Coins", 9);
        prefs.Save();
        // The store may fail to open or may open and keep the change pending; both are accepted.
        // Open with nothing pending would mean it claims to have saved 9.
        if (prefs.IsOpen() && !prefs.HasPendingChanges()) return 10;
        return prefs.SaveProblem().empty() ? 11 : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadFile(file_), before);
}

TEST_F(SqlitePrefsTest, WritesThatChangeNothingLeaveNothingToSave) {
    SqlitePrefs prefs(file_);
    prefs.SetInt("Coins", 1400);
    prefs.SetFloat("TruckSeconds0", 12.5f);
    prefs.Save();
    prefs.SetInt("Coins", 1400);
    prefs.SetFloat("TruckSeconds0", 12.5f);
    prefs.DeleteKey("absent");
    EXPECT_FALSE(prefs.HasPendingChanges());

    prefs.SetFloat("Coins", 1400.0f);  // same number, other type: a change
    prefs.DeleteKey("TruckSeconds0");
    // Coins is listed for its change of type and TruckSeconds0 for its deletion, so a key that no
    // longer exists can still be unsaved.
    EXPECT_EQ(prefs.UnsavedKeys(), (std::vector<std::string>{"Coins", "TruckSeconds0"}));
    prefs.Save();
    prefs.SetInt("Star0", 3);
    prefs.DeleteAll();  // every key the file holds becomes an unsaved deletion
    // The file holds only Coins by now. Star0 was set after the last save and never reached the
    // file, so deleting it leaves nothing to write.
    EXPECT_EQ(prefs.UnsavedKeys(), (std::vector<std::string>{"Coins"}));
}

// A real write error: the file size limit makes every write to the journal fail with EFBIG.
// The failed save must change nothing on disk, keep its changes, and a later save stores them.
TEST_F(SqlitePrefsTest, FailedSaveKeepsItsChangesForTheNextSave) {
    const int exitCode = RunInChildProcess([&]() -> int {
        signal(SIGXFSZ, SIG_IGN);
        SqlitePrefs prefs(file_);
        prefs.SetInt("Coins", 1);
        // This is the last good state, which the failed save below must leave on disk.
        prefs.Save();

        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Kept so that the soft limit can be put back; a process may raise it again up to the hard
        // limit.
        const rlim_t unlimited = limit.rlim_cur;
        limit.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &limit);
        prefs.SetInt("Coins", 2);
        for (int i = 0; i < 500; ++i) prefs.SetInt("key" + std::to_string(i), i);
        {
            ScopedLogCapture log;
            prefs.Save();
            // The failures leave by _exit and not by return, because returning would destroy
            // prefs, and closing it would try to save again.
            if (!log.Contains("cannot save preferences to " + file_.string())) _exit(10);
        }
        if (!prefs.HasPendingChanges() || prefs.GetInt("Coins") != 2) _exit(11);
        limit.rlim_cur = unlimited;
        setrlimit(RLIMIT_FSIZE, &limit);
        {
            // All or nothing: the failed transaction left the last saved state.
            SqlitePrefs other(file_);
            // A second store on the same file sees only what was committed: Coins is 1 and key0 is
            // absent, while prefs still has 2 and all the new keys in memory.
            if (other.GetInt("Coins") != 1 || other.HasKey("key0")) _exit(12);
        }
        // Nothing is set again before this call, so what it writes can come only from the changes
        // kept after the failure.
        prefs.Save();
        _exit(prefs.HasPendingChanges() ? 13 : 0);
    });
    ASSERT_EQ(exitCode, 0);
    SqlitePrefs prefs(file_);
    EXPECT_EQ(prefs.GetInt("Coins"), 2);
    EXPECT_EQ(prefs.GetInt("key499"), 499);
}

// A disk that fills while the game plays, a win saved at a time. The first case's disk fills
// while the log is small; the second's would fill with a log of a megabyte, which SQLite's
// own checkpoint threshold (about 4 MB) lets it grow to.
struct NearlyFullDisk {
    const char* description;
    std::uintmax_t freeBytes;
    int failuresInARow;  // the most saves that may fail one after the other
};

const NearlyFullDisk kNearlyFullDisks[] = {
    {"the disk fills before the log is copied into the file", 128 * 1024, 1},
    {"the disk would fill with a log of a megabyte", 1024 * 1024, 0},
};

TEST_F(SqlitePrefsTest, SavingOnANearlyFullDiskGetsThroughAgainAtTheNextTry) {
    constexpr int kWins = 400;
    for (const NearlyFullDisk& c : kNearlyFullDisks) {
        SCOPED_TRACE(c.description);
        test::TempFolder dir;
        const fs::path file = dir / "prefs.db";
        FillWithKeys(file, 59);
        {
            test::SmallDisk disk(dir.Path(), test::FolderBytes(dir.Path()) + c.freeBytes);
            SqlitePrefs prefs(file);
            int inARow = 0;
            int mostInARow = 0;
            for (int win = 1; win <= kWins; ++win) {
                prefs.SetInt("TotalSuccess", win);
                prefs.SetInt("Coins", 100 * win);
                prefs.Save();
                inARow = prefs.HasPendingChanges() ? inARow + 1 : 0;
                mostInARow = std::max(mostInARow, inARow);
            }
            EXPECT_LE(mostInARow, c.failuresInARow);
            EXPECT_FALSE(prefs.HasPendingChanges());
            EXPECT_EQ(prefs.SaveProblem(), "");
        }
        SqlitePrefs reopened(file);
        EXPECT_EQ(reopened.GetInt("TotalSuccess"), kWins);
        EXPECT_EQ(reopened.AllInts().size(), 61u);
    }
}

// A write-ahead log whose header is damaged: SQLite would ignore the log and delete it with
// the commits in it. Coins = 1550 is in the file itself; the later wins live in the log only.
struct LogDamage {
    const char* description;
    std::function<void(const fs::path& wal)> make;
};

const LogDamage kLogDamages[] = {
    {"garbage over the header",
     [](const fs::path& wal) { OverwriteBytes(wal, 0, std::string(32, 'x')); }},
    {"one bit of a salt flipped",
     [](const fs::path& wal) {
         std::string header = ReadFile(wal).substr(0, 32);
         OverwriteBytes(wal, 16, std::string(1, static_cast<char>(header[16] ^ 1)));
     }},
    {"cut short in the header", [](const fs::path& wal) { fs::resize_file(wal, 20); }},
};

TEST_F(SqlitePrefsTest, ADamagedLogIsSetAsideAndSaidToBeLost) {
    for (const LogDamage& damage : kLogDamages) {
        SCOPED_TRACE(damage.description);
        test::TempFolder dir;
        const fs::path file = dir / "prefs.db";
        const fs::path wal = fs::path(file) += "-wal";
        StoreCoins(file);
        const int code = RunInChildProcess([&]() -> int {
            SqlitePrefs prefs(file);
            for (int win = 1; win <= 62; ++win) {
                prefs.SetInt("TotalSuccess", win);
                prefs.Save();
            }
            _exit(0);  // killed: the wins are committed to the log, not yet copied into the file
        });
        ASSERT_EQ(code, 0);
        ASSERT_GT(fs::file_size(wal), 32u);
        damage.make(wal);
        const std::string damaged = ReadFile(wal);
        {
            ScopedLogCapture log;
            SqlitePrefs prefs(file);
            EXPECT_TRUE(prefs.IsOpen());
            EXPECT_EQ(prefs.GetInt("Coins"), 1550) << "what the file itself holds is kept";
            EXPECT_EQ(prefs.SaveProblem(), "") << "saving goes on";

            const auto copies = FilesStartingWith(dir.Path(), "prefs.db-wal.damaged-");
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(ReadFile(copies[0]), damaged) << "kept as it was found";
            bool logged = false;
            for (const LogLine& line : log.Lines()) {
                logged |= line.level >= LogLevel::Warning &&
                          line.text.find(wal.string() + " is damaged") != std::string::npos &&
                          line.text.find(copies[0].string()) != std::string::npos &&
                          line.text.find("lost") != std::string::npos;
            }
            EXPECT_TRUE(logged);
            EXPECT_NE(prefs.DamageReport().find(copies[0].string()), std::string::npos);
            EXPECT_NE(prefs.DamageReport().find("lost"), std::string::npos);
            prefs.SetInt("Coins", 1400);
        }
        SqlitePrefs reopened(file);
        EXPECT_EQ(reopened.GetInt("Coins"), 1400);
    }
}

}  // namespace
}  // namespace gw
