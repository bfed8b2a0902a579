#include "platform/prefs/sqlite_prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "platform/log/log.h"

namespace gw {
namespace {

// Stored kinds of value. Floats are kept as their 32-bit pattern, so every value (NaN and
// -0 included) comes back bit for bit; SQLite would turn a NaN REAL into NULL.
constexpr int kIntKind = 0;
constexpr int kFloatKind = 1;

// Another process holding the file briefly should not fail a save, nor stall a frame long.
constexpr int kBusyTimeoutMs = 200;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1)),"
    " value INTEGER NOT NULL) WITHOUT ROWID;";

// SQLite deletes a journal lying beside a file it finds to be no database, so such a file is
// recognised before SQLite opens it and moved aside with its journal intact.
bool LooksLikeDatabase(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;  // missing or unreadable: SQLite creates it or says why it cannot
    char header[16] = {};
    in.read(header, sizeof header);
    return in.gcount() == 0 || std::memcmp(header, "SQLite format 3", sizeof header) == 0;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::filesystem::path WithSuffix(std::filesystem::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

// A free name beside the damaged file; an earlier damaged copy is never overwritten.
std::filesystem::path DamagedCopyName(const std::filesystem::path& file) {
    const std::string base = ".damaged-" + UtcStamp();
    std::filesystem::path candidate = WithSuffix(file, base);
    for (int n = 2; std::filesystem::exists(candidate); ++n) {
        candidate = WithSuffix(file, base + "-" + std::to_string(n));
    }
    return candidate;
}

}  // namespace

void SqlitePrefs::SqliteCloser::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

void SqlitePrefs::SqliteCloser::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePrefs::SqlitePrefs(std::filesystem::path file) : file_(std::move(file)) {
    std::string reason;
    OpenResult result = Open(reason);
    if (result == OpenResult::Damaged) {
        Close();
        result = MoveDamagedFileAside(reason) ? Open(reason) : OpenResult::Unavailable;
    }
    if (result != OpenResult::Ok) {
        Close();
        Log::Error("cannot open preferences " + file_.string() + ": " + reason +
                   "; this run's changes will not be saved");
        return;
    }
    Log::Info("preferences loaded from " + file_.string() + " (" +
              std::to_string(values_.AllInts().size() + values_.AllFloats().size()) + " keys)");
}

SqlitePrefs::~SqlitePrefs() {
    Save();
}

SqlitePrefs::OpenResult SqlitePrefs::Open(std::string& reason) {
    if (!LooksLikeDatabase(file_)) {
        reason = "not an SQLite database";
        return OpenResult::Damaged;
    }
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);  // a handle comes back even when opening fails, and must be closed
    if (opened != SQLITE_OK) return Failure(reason);
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);

    // Everything up to the journal mode only reads the file, so a damaged one is moved aside
    // exactly as it was found. The first read fails on a file that is no database.
    std::string verdict;
    if (!QueryText("PRAGMA integrity_check", verdict)) return Failure(reason);
    if (verdict != "ok") {
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // one log line
        reason = "integrity check failed: " + verdict;
        return OpenResult::Damaged;
    }
    // Writes only when the table is missing; a table of the same name but another shape then
    // fails to prepare the statements.
    if (sqlite3_exec(db_.get(), kSchema, nullptr, nullptr, nullptr) != SQLITE_OK ||
        !Prepare(begin_, "BEGIN IMMEDIATE") || !Prepare(commit_, "COMMIT") ||
        !Prepare(rollback_, "ROLLBACK") ||
        !Prepare(upsert_,
                 "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value") ||
        !Prepare(delete_, "DELETE FROM prefs WHERE key = ?1") ||
        !Prepare(deleteAll_, "DELETE FROM prefs")) {
        return Failure(reason);
    }
    std::string journal;
    if (!QueryText("PRAGMA journal_mode=WAL", journal) ||
        sqlite3_exec(db_.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
        return Failure(reason);
    }
    if (journal != "wal") {
        Log::Warning("preferences " + file_.string() + " use journal mode " + journal +
                     " instead of WAL");
    }
    return Load(reason);
}

SqlitePrefs::OpenResult SqlitePrefs::Load(std::string& reason) {
    Statement select;
    if (!Prepare(select, "SELECT key, kind, value FROM prefs")) return Failure(reason);
    int step;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        const std::string key(text, sqlite3_column_bytes(select.get(), 0));
        const auto bits = static_cast<std::int32_t>(sqlite3_column_int64(select.get(), 2));
        if (sqlite3_column_int(select.get(), 1) == kFloatKind) {
            values_.SetFloat(key, std::bit_cast<float>(bits));
        } else {
            values_.SetInt(key, bits);
        }
    }
    return step == SQLITE_DONE ? OpenResult::Ok : Failure(reason);
}

SqlitePrefs::OpenResult SqlitePrefs::Failure(std::string& reason) const {
    reason = sqlite3_errmsg(db_.get());
    switch (sqlite3_errcode(db_.get()) & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:  // a schema that is not ours
            return OpenResult::Damaged;
        default:
            return OpenResult::Unavailable;  // missing folder, no permission, locked: not damage
    }
}

bool SqlitePrefs::QueryText(const char* sql, std::string& text) {
    Statement statement;
    if (!Prepare(statement, sql) || sqlite3_step(statement.get()) != SQLITE_ROW) return false;
    const auto* column = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    text = column ? column : "";
    return true;
}

bool SqlitePrefs::Prepare(Statement& statement, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int code =
        sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return code == SQLITE_OK;
}

void SqlitePrefs::Close() {
    for (Statement* statement : {&begin_, &commit_, &rollback_, &upsert_, &delete_, &deleteAll_}) {
        statement->reset();
    }
    db_.reset();
    values_.DeleteAll();  // whatever was read from a file we give up on is not this run's state
}

bool SqlitePrefs::MoveDamagedFileAside(const std::string& reason) {
    const std::filesystem::path copy = DamagedCopyName(file_);
    // The journal files belong to the damaged database; left behind, they would be replayed
    // into the fresh one.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path from = WithSuffix(file_, suffix);
        if (!std::filesystem::exists(from)) continue;
        std::error_code error;
        std::filesystem::rename(from, WithSuffix(copy, suffix), error);
        if (error) {
            Log::Error("preferences database " + file_.string() + " is damaged (" + reason +
                       ") and could not be moved to " + copy.string() + ": " + error.message());
            return false;
        }
    }
    Log::Warning("preferences database " + file_.string() + " is damaged (" + reason +
                 "); moved it to " + copy.string() + " and started a fresh store");
    return true;
}

void SqlitePrefs::SetInt(const std::string& key, int value) {
    values_.SetInt(key, value);
    changedKeys_.insert(key);
}

void SqlitePrefs::SetFloat(const std::string& key, float value) {
    values_.SetFloat(key, value);
    changedKeys_.insert(key);
}

void SqlitePrefs::DeleteKey(const std::string& key) {
    values_.DeleteKey(key);
    changedKeys_.insert(key);
}

void SqlitePrefs::DeleteAll() {
    values_.DeleteAll();
    changedKeys_.clear();
    clearAll_ = true;
}

void SqlitePrefs::Save() {
    if (!HasPendingChanges()) return;
    if (!db_) {
        Log::Error("preferences not saved: " + file_.string() + " could not be opened");
        return;
    }
    if (!WritePending()) {
        const std::string reason = sqlite3_errmsg(db_.get());
        if (!sqlite3_get_autocommit(db_.get())) Run(rollback_.get());
        Log::Error("cannot save preferences to " + file_.string() + ": " + reason +
                   "; the changes are kept for the next save");
        return;
    }
    clearAll_ = false;
    changedKeys_.clear();
}

bool SqlitePrefs::WritePending() {
    if (!Run(begin_.get())) return false;
    if (clearAll_ && !Run(deleteAll_.get())) return false;
    for (const std::string& key : changedKeys_) {
        const std::optional<PrefValue> value = values_.Find(key);
        sqlite3_stmt* statement = value ? upsert_.get() : delete_.get();
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            const bool isFloat = std::holds_alternative<float>(*value);
            const std::int32_t bits = isFloat ? std::bit_cast<std::int32_t>(std::get<float>(*value))
                                              : std::get<int>(*value);
            sqlite3_bind_int(statement, 2, isFloat ? kFloatKind : kIntKind);
            sqlite3_bind_int(statement, 3, bits);
        }
        if (!Run(statement)) return false;
    }
    return Run(commit_.get());
}

bool SqlitePrefs::Run(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    return code == SQLITE_DONE;
}

}  // namespace gw
