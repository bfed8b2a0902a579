#include "platform/prefs/sqlite_prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <set>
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

// The write-ahead log is copied into the file once it holds this many pages (about 512 KiB at
// the default page size, not SQLite's 4 MB), and cut back to this size when it starts over:
// on a nearly full disk the log never sits on much space. A save is a page or two.
constexpr int kCheckpointPages = 128;
constexpr int kLogBytesKept = 512 * 1024;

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

std::uint32_t Word(const unsigned char* bytes, bool bigEndian) {
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word |= std::uint32_t{bytes[i]} << (bigEndian ? 24 - 8 * i : 8 * i);
    return word;
}

// SQLite takes a write-ahead log whose header does not check out for an empty one: the
// commits in it are dropped without a word and the file is deleted. So the header is
// checked before SQLite sees the log. What is wrong with it, or nothing for a sound header,
// a missing or empty log (which holds no commits) and one that cannot be read.
std::string LogHeaderProblem(const std::filesystem::path& wal) {
    constexpr std::uint32_t kMagic = 0x377f0682;  // | 1: checksums of big-endian words
    constexpr std::uint32_t kFormat = 3007000;
    std::ifstream in(wal, std::ios::binary);
    unsigned char header[32];
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (in.gcount() == 0) return {};
    if (in.gcount() < static_cast<std::streamsize>(sizeof header)) return "its header is cut short";
    // The header's own fields are big-endian; its checksum is over words of either order.
    const std::uint32_t magic = Word(header, true);
    if ((magic & ~1u) != kMagic) return "it does not start as a write-ahead log";
    if (Word(header + 4, true) != kFormat) return "its header names an unknown format";
    const bool bigEndian = magic & 1;
    std::uint32_t sum0 = 0;
    std::uint32_t sum1 = 0;
    for (int at = 0; at < 24; at += 8) {
        sum0 += Word(header + at, bigEndian) + sum1;
        sum1 += Word(header + at + 4, bigEndian) + sum0;
    }
    if (sum0 != Word(header + 24, true) || sum1 != Word(header + 28, true)) {
        return "its header checksum does not match";
    }
    return {};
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

// Renames file, and the files named file + each suffix where they exist, to a free
// damaged-copy name beside it. The copy's name; error says whether the move failed.
std::filesystem::path MoveAside(const std::filesystem::path& file,
                                std::initializer_list<const char*> suffixes,
                                std::error_code& error) {
    const std::filesystem::path copy = DamagedCopyName(file);
    for (const char* suffix : suffixes) {
        const std::filesystem::path from = WithSuffix(file, suffix);
        if (!std::filesystem::exists(from)) continue;
        std::filesystem::rename(from, WithSuffix(copy, suffix), error);
        if (error) break;
    }
    return copy;
}

// A file name as an SQLite URI path: the characters that would start the query, the
// fragment or an escape are percent-encoded.
std::string UriPath(const std::filesystem::path& file) {
    std::string uri;
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri;
}

bool SameValue(const std::optional<PrefValue>& a, const std::optional<PrefValue>& b) {
    if (!a || !b) return !a && !b;
    if (a->index() != b->index()) return false;
    if (const int* i = std::get_if<int>(&*a)) return *i == std::get<int>(*b);
    return std::bit_cast<std::uint32_t>(std::get<float>(*a)) ==
           std::bit_cast<std::uint32_t>(std::get<float>(*b));
}

void Put(MemoryPrefs& values, const std::string& key, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        values.SetInt(key, *i);
    } else {
        values.SetFloat(key, std::get<float>(value));
    }
}

std::string Describe(const std::string& key, const std::optional<PrefValue>& value) {
    if (!value) return key + " deleted";
    if (const int* i = std::get_if<int>(&*value)) return key + "=" + std::to_string(*i);
    char text[32];
    std::snprintf(text, sizeof text, "%.9gf", static_cast<double>(std::get<float>(*value)));
    return key + "=" + text;
}

// One row as the table holds it, or nothing when any column is not what this store writes.
std::optional<std::pair<std::string, PrefValue>> CleanRow(sqlite3_stmt* select) {
    if (sqlite3_column_type(select, 0) != SQLITE_TEXT ||
        sqlite3_column_type(select, 1) != SQLITE_INTEGER ||
        sqlite3_column_type(select, 2) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    const sqlite3_int64 kind = sqlite3_column_int64(select, 1);
    const sqlite3_int64 bits = sqlite3_column_int64(select, 2);
    if ((kind != kIntKind && kind != kFloatKind) ||
        bits < std::numeric_limits<std::int32_t>::min() ||
        bits > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    std::string key(text, sqlite3_column_bytes(select, 0));
    const auto value = static_cast<std::int32_t>(bits);
    if (kind == kFloatKind)
        return std::pair{std::move(key), PrefValue{std::bit_cast<float>(value)}};
    return std::pair{std::move(key), PrefValue{static_cast<int>(value)}};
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
    Rows salvaged;
    if (result == OpenResult::Damaged) {
        if (db_) {
            ReadRows(salvaged);
            // Closing the last connection of a WAL database copies the journal into the file;
            // the damaged file is moved aside as it was found.
            sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        Close();
        if (!MoveDamagedFileAside(reason)) {
            OpenReadOnly("it is damaged (" + reason + ") and could not be moved aside",
                         std::move(salvaged));
            return;
        }
        result = Open(reason);
        if (result == OpenResult::Ok) Recover(salvaged);
    }
    if (result != OpenResult::Ok) {
        Close();
        OpenReadOnly(reason, std::move(salvaged));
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
    if (!MoveDamagedLogAside(reason)) return OpenResult::Unavailable;
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);  // a handle comes back even when opening fails, and must be closed
    if (opened != SQLITE_OK) return Failure(reason);
    // SQLite quietly opens a file it may not write for reading only.
    if (sqlite3_db_readonly(db_.get(), "main") == 1) {
        reason = "the file is read-only";
        return OpenResult::Unavailable;
    }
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
    const std::string bounds = "PRAGMA wal_autocheckpoint=" + std::to_string(kCheckpointPages) +
                               "; PRAGMA journal_size_limit=" + std::to_string(kLogBytesKept);
    if (!QueryText("PRAGMA journal_mode=WAL", journal) ||
        sqlite3_exec(db_.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(db_.get(), bounds.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        return Failure(reason);
    }
    if (journal != "wal") {
        Log::Warning("preferences " + file_.string() + " use journal mode " + journal +
                     " instead of WAL");
    }
    Rows rows;
    if (!ReadRows(rows)) return Failure(reason);
    Adopt(rows);
    return OpenResult::Ok;
}

bool SqlitePrefs::ReadRows(Rows& rows) {
    // A damaged page ends a scan; reading from both ends keeps the rows on either side of it.
    for (const char* sql : {"SELECT key, kind, value FROM prefs ORDER BY key",
                            "SELECT key, kind, value FROM prefs ORDER BY key DESC"}) {
        Statement select;
        if (!Prepare(select, sql)) return false;
        int step;
        while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
            if (auto row = CleanRow(select.get())) rows.insert(std::move(*row));
        }
        if (step == SQLITE_DONE) return true;
    }
    return false;
}

void SqlitePrefs::Adopt(const Rows& rows) {
    for (const auto& [key, value] : rows) {
        Put(values_, key, value);
        savedKeys_.insert(key);
    }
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
    savedKeys_.clear();
}

bool SqlitePrefs::MoveDamagedFileAside(const std::string& reason) {
    std::error_code error;
    // The journal files belong to the damaged database; left behind, they would be replayed
    // into the fresh one.
    const std::filesystem::path copy = MoveAside(file_, {"", "-wal", "-shm"}, error);
    if (error) {
        Log::Error("preferences database " + file_.string() + " is damaged (" + reason +
                   ") and could not be moved to " + copy.string() + ": " + error.message());
        return false;
    }
    Log::Warning("preferences database " + file_.string() + " is damaged (" + reason +
                 "); moved it to " + copy.string() + " and started a fresh store");
    NoteDamage(file_.string() + " was damaged (" + reason + "); it is kept as " + copy.string());
    return true;
}

bool SqlitePrefs::MoveDamagedLogAside(std::string& reason) {
    const std::filesystem::path wal = WithSuffix(file_, "-wal");
    const std::string problem = LogHeaderProblem(wal);
    if (problem.empty()) return true;
    // Commits behind a damaged header cannot be replayed; the log is kept for whoever can.
    // The shared-memory index beside it is rebuilt by SQLite from the log it finds.
    std::error_code error;
    const std::filesystem::path copy = MoveAside(wal, {""}, error);
    if (error) {
        reason = "its write-ahead log " + wal.string() + " is damaged (" + problem +
                 ") and could not be moved to " + copy.string() + ": " + error.message();
        return false;
    }
    Log::Warning("preferences write-ahead log " + wal.string() + " is damaged (" + problem +
                 "); moved it to " + copy.string() + ": the progress saved in it and not yet in " +
                 file_.string() + " is lost");
    NoteDamage("the write-ahead log " + wal.string() + " was damaged (" + problem +
               "): the progress saved in it and not yet in the store is lost; it is kept as " +
               copy.string());
    return true;
}

void SqlitePrefs::NoteDamage(const std::string& what) {
    damage_ += (damage_.empty() ? "" : "; ") + what;
}

void SqlitePrefs::Recover(const Rows& rows) {
    for (const auto& [key, value] : rows) {
        Put(values_, key, value);
        changedKeys_.insert(key);
    }
    Save();
    Log::Warning("recovered " + std::to_string(rows.size()) +
                 " keys from the damaged preferences database into the fresh store");
}

bool SqlitePrefs::Connect(const std::string& query, int flags) {
    sqlite3* raw = nullptr;
    const std::string uri = "file:" + UriPath(file_) + "?" + query;
    const int opened = sqlite3_open_v2(uri.c_str(), &raw, flags | SQLITE_OPEN_URI, nullptr);
    db_.reset(raw);
    return opened == SQLITE_OK;
}

void SqlitePrefs::OpenReadOnly(const std::string& whyNotWritable, Rows salvaged) {
    notWritable_ = "cannot open " + file_.string() + " for writing: " + whyNotWritable;
    Rows rows = std::move(salvaged);
    // "mode=ro" reads the journal too; "immutable=1" reads the file alone, where even
    // reading the journal needs a file that cannot be made (a folder we may not write).
    for (const char* query : {"mode=ro", "immutable=1"}) {
        if (!rows.empty()) break;
        if (Connect(query, SQLITE_OPEN_READONLY)) ReadRows(rows);
        db_.reset();
    }
    Adopt(rows);
    Log::Error("cannot open preferences " + file_.string() + " for writing: " + whyNotWritable +
               "; playing with the " + std::to_string(rows.size()) +
               " keys read from it, and progress will not be saved this run");
}

void SqlitePrefs::Change(const std::string& key, const std::optional<PrefValue>& value) {
    if (changedKeys_.contains(key) || !SameValue(values_.Find(key), value)) {
        changedKeys_.insert(key);
    }
}

void SqlitePrefs::SetInt(const std::string& key, int value) {
    Change(key, value);
    values_.SetInt(key, value);
}

void SqlitePrefs::SetFloat(const std::string& key, float value) {
    if (!IsStorableFloat(key, value)) return;
    Change(key, value);
    values_.SetFloat(key, value);
}

void SqlitePrefs::DeleteKey(const std::string& key) {
    Change(key, std::nullopt);
    values_.DeleteKey(key);
}

void SqlitePrefs::DeleteAll() {
    values_.DeleteAll();
    changedKeys_.clear();
    clearAll_ = true;
}

std::vector<std::string> SqlitePrefs::UnsavedKeys() const {
    std::set<std::string> keys(changedKeys_.begin(), changedKeys_.end());
    if (clearAll_) keys.insert(savedKeys_.begin(), savedKeys_.end());
    return {keys.begin(), keys.end()};
}

std::string SqlitePrefs::SaveProblem() const {
    return notWritable_.empty() ? saveFailure_ : notWritable_;
}

void SqlitePrefs::Save() {
    if (!HasPendingChanges() || !db_) return;  // a store opened read-only said so at open
    if (!WritePending()) {
        const std::string reason = sqlite3_errmsg(db_.get());
        const bool diskFull = (sqlite3_errcode(db_.get()) & 0xff) == SQLITE_FULL;
        if (!sqlite3_get_autocommit(db_.get())) Run(rollback_.get());
        // The write-ahead log's own space is what a full disk gives back first: copied into
        // the file and cut to nothing, it leaves the retry room as soon as the store fits.
        if (diskFull) {
            sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                      nullptr);
        }
        const std::string failure = "cannot write " + file_.string() + ": " + reason;
        // Saves are retried every few frames; one line for each new reason is enough.
        if (failure != saveFailure_) {
            Log::Error("cannot save preferences to " + file_.string() + ": " + reason +
                       "; the changes are kept and saving is tried again");
        }
        saveFailure_ = failure;
        return;
    }
    if (!saveFailure_.empty()) Log::Info("preferences saved to " + file_.string() + " again");
    saveFailure_.clear();
    CommitSucceeded();
}

bool SqlitePrefs::WritePending() {
    // What each attempt writes, so a tool can tell which values a killed run had made durable.
    if (Log::Wanted(LogLevel::Debug)) {
        std::string line = clearAll_ ? "saving preferences: all deleted" : "saving preferences:";
        for (const std::string& key : changedKeys_) {
            line += (line.back() == ':' ? " " : ", ") + Describe(key, values_.Find(key));
        }
        Log::Debug(line);
    }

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

void SqlitePrefs::CommitSucceeded() {
    if (clearAll_) savedKeys_.clear();
    for (const std::string& key : changedKeys_) {
        if (values_.HasKey(key)) {
            savedKeys_.insert(key);
        } else {
            savedKeys_.erase(key);
        }
    }
    clearAll_ = false;
    changedKeys_.clear();
}

bool SqlitePrefs::Run(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    return code == SQLITE_DONE;
}

}  // namespace gw
