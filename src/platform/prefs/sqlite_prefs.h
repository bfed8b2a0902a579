#pragma once
// The persistent preferences store: one SQLite database file in the data folder.
// Everything is loaded at open and every read and write is served from memory; Save()
// writes the pending changes in one durable transaction. A failed save keeps its changes
// for the next one and is reported (SaveProblem) until a save succeeds again.
//
// Opening never loses what the file holds. A damaged file is moved aside (never deleted)
// and a fresh store is started with every row that still reads cleanly; a write-ahead log
// whose header is damaged is moved aside before SQLite would drop it, and the store goes on
// with what the file holds. Either is reported (DamageReport) for the run. A file that cannot
// be opened for writing (read-only file or folder, a full disk, a folder in its place) is
// read read-only where it can be, and left untouched: the run plays with what it holds,
// and nothing is saved. Constructing the store is the whole open-and-recover path, so one
// call exercises it. Used from the game thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>

#include "platform/prefs/memory_prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace gw {

class SqlitePrefs final : public Prefs {
  public:
    explicit SqlitePrefs(std::filesystem::path file);
    // Saves what is pending, so the last writes of a run survive the quit.
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    int GetInt(const std::string& key) const override { return values_.GetInt(key); }
    float GetFloat(const std::string& key) const override { return values_.GetFloat(key); }
    bool HasKey(const std::string& key) const override { return values_.HasKey(key); }
    // A write or delete that leaves the value as it is changes nothing to save.
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;
    bool HasPendingChanges() const override { return clearAll_ || !changedKeys_.empty(); }
    std::vector<std::string> UnsavedKeys() const override;
    std::string SaveProblem() const override;
    std::string DamageReport() const override { return damage_; }
    std::map<std::string, int> AllInts() const override { return values_.AllInts(); }
    std::map<std::string, float> AllFloats() const override { return values_.AllFloats(); }

    const std::filesystem::path& File() const { return file_; }
    // False when the file could not be opened for writing; the store then keeps this run's
    // changes in memory only, on top of whatever could be read.
    bool IsOpen() const { return db_ != nullptr; }

  private:
    struct SqliteCloser {
        void operator()(sqlite3* db) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, SqliteCloser>;
    using Rows = std::map<std::string, PrefValue>;
    enum class OpenResult { Ok, Damaged, Unavailable };

    OpenResult Open(std::string& reason);
    // Reads every row of the table into rows, skipping rows that do not read cleanly;
    // false when the table could not be read to its end.
    bool ReadRows(Rows& rows);
    // Classifies the connection's last error and puts its message in reason.
    OpenResult Failure(std::string& reason) const;
    bool QueryText(const char* sql, std::string& text);
    bool Prepare(Statement& statement, const char* sql);
    void Close();
    bool MoveDamagedFileAside(const std::string& reason);
    // False, with the reason, when the log is damaged and could not be moved aside; SQLite
    // must not open the file then, or it deletes the log.
    bool MoveDamagedLogAside(std::string& reason);
    void NoteDamage(const std::string& what);
    // The rows that still read in the damaged file, stored into the fresh one.
    void Recover(const Rows& rows);
    // Plays from what can be read without writing anything; the run saves nothing.
    void OpenReadOnly(const std::string& whyNotWritable, Rows salvaged);
    bool Connect(const std::string& name, int flags);
    void Adopt(const Rows& rows);
    // Marks the key changed unless it already holds this value (or absence).
    void Change(const std::string& key, const std::optional<PrefValue>& value);
    bool WritePending();
    void CommitSucceeded();
    static bool Run(sqlite3_stmt* statement);

    std::filesystem::path file_;
    MemoryPrefs values_;
    // Pending since the last save: a delete-all first, then the current value (or the
    // absence) of each changed key.
    bool clearAll_ = false;
    std::unordered_set<std::string> changedKeys_;
    // The keys the file holds as of the last successful save, for the unsaved list.
    std::unordered_set<std::string> savedKeys_;
    // Why nothing can be saved this run (the file could not be opened for writing).
    std::string notWritable_;
    // The reason of the last failed save; empty once a save succeeds.
    std::string saveFailure_;
    // What was found damaged at open and moved aside, and what that cost.
    std::string damage_;

    // Statements are declared after the connection so they are finalized before it closes.
    std::unique_ptr<sqlite3, SqliteCloser> db_;
    Statement begin_, commit_, rollback_, upsert_, delete_, deleteAll_;
};

}  // namespace gw
