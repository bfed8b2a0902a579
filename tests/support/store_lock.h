#pragma once
// Another program writing the preferences database: while it lives, it holds the database's
// write lock, so every save of the game fails with "database is locked". Header-only.

#include <sqlite3.h>

#include <filesystem>

namespace gw::test {

class StoreWriteLock {
  public:
    explicit StoreWriteLock(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL; BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~StoreWriteLock() { sqlite3_close_v2(db_); }
    StoreWriteLock(const StoreWriteLock&) = delete;
    StoreWriteLock& operator=(const StoreWriteLock&) = delete;

    void Release() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace gw::test
