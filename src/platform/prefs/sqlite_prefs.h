#pragma once
// The persistent preferences store: one SQLite database file in the data folder.
// Everything is loaded at open and every read and write is served from memory; Save()
// writes the pending changes in one durable transaction. A damaged file is moved aside
// (never deleted) and a fresh store is started; a failed save keeps its changes for the
// next one, so nothing written is lost while the game runs. Used from the game thread only.

#include <filesystem>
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
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;
    std::map<std::string, int> AllInts() const override { return values_.AllInts(); }
    std::map<std::string, float> AllFloats() const override { return values_.AllFloats(); }

    const std::filesystem::path& File() const { return file_; }
    // False when the file could not be opened at all; the store then lives in memory only.
    bool IsOpen() const { return db_ != nullptr; }
    bool HasPendingChanges() const { return clearAll_ || !changedKeys_.empty(); }

  private:
    struct SqliteCloser {
        void operator()(sqlite3* db) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, SqliteCloser>;
    enum class OpenResult { Ok, Damaged, Unavailable };

    OpenResult Open(std::string& reason);
    OpenResult Load(std::string& reason);
    // Classifies the connection's last error and puts its message in reason.
    OpenResult Failure(std::string& reason) const;
    bool QueryText(const char* sql, std::string& text);
    bool Prepare(Statement& statement, const char* sql);
    void Close();
    bool MoveDamagedFileAside(const std::string& reason);
    bool WritePending();
    static bool Run(sqlite3_stmt* statement);

    std::filesystem::path file_;
    MemoryPrefs values_;
    // Pending since the last save: a delete-all first, then the current value (or the
    // absence) of each changed key.
    bool clearAll_ = false;
    std::unordered_set<std::string> changedKeys_;

    // Statements are declared after the connection so they are finalized before it closes.
    std::unique_ptr<sqlite3, SqliteCloser> db_;
    Statement begin_, commit_, rollback_, upsert_, delete_, deleteAll_;
};

}  // namespace gw
