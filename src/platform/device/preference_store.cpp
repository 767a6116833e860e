#include "platform/device/preference_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <system_error>

#include "platform/engine/log.h"

namespace device {
namespace {

constexpr const char* create_table_sql =
    "CREATE TABLE IF NOT EXISTS preferences ("
    "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
constexpr const char* table_exists_sql =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'preferences'";
constexpr const char* select_sql = "SELECT key, value FROM preferences";
constexpr const char* upsert_sql =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

bool is_corruption(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a query of one row and one column and gives back its text.
int single_text(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const unsigned char* value = sqlite3_column_text(statement, 0);
            text = value ? reinterpret_cast<const char*>(value) : "";
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return code;
}

std::filesystem::path with_suffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// Moves the broken file (and any journal beside it, which must not be replayed onto the new
// store) to a free ".corrupt" name. Returns the new name, or empty when the move failed.
std::filesystem::path move_aside(const std::filesystem::path& file, std::string& reason) {
    std::error_code error;
    std::filesystem::path aside = with_suffix(file, ".corrupt");
    for (int n = 1; std::filesystem::exists(aside, error); ++n)
        aside = with_suffix(file, ".corrupt." + std::to_string(n));
    std::filesystem::rename(file, aside, error);
    if (error) {
        reason = "cannot move it aside: " + error.message();
        return {};
    }
    for (const char* sidecar : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = with_suffix(file, sidecar);
        if (!std::filesystem::exists(from, error)) continue;
        std::filesystem::rename(from, with_suffix(aside, sidecar), error);
        if (error) std::filesystem::remove(from, error);
    }
    return aside;
}

} // namespace

PreferenceStore::~PreferenceStore() { close_database(); }

bool PreferenceStore::open(const std::filesystem::path& file) {
    close();
    file_ = file;
    std::string reason;
    OpenResult result = open_database(reason, busy_timeout_ms_);
    if (result == OpenResult::Corrupt) {
        close_database();
        std::filesystem::path aside = move_aside(file_, reason);
        if (aside.empty()) {
            fall_back_to_memory("not a valid database and " + reason);
            return false;
        }
        engine::log_warning("preference store " + file_.string() + " is not a valid database (" +
                            reason + "); moved it to " + aside.string() +
                            " and started an empty store");
        result = open_database(reason, busy_timeout_ms_);
    }
    if (result != OpenResult::Ok) {
        // Held by another process, or in a folder that refuses the files a write needs: the
        // stored progress is still the player's, so read it and keep this session's changes
        // until the file takes them.
        std::string read_reason;
        if (open_for_reading(read_reason)) {
            backing_ = Backing::ReadOnly;
            engine::log_warning("preference store " + file_.string() + " cannot be written now (" +
                                reason + "); playing on with the stored values, changes are kept "
                                "in memory and written when it can");
            return false;
        }
        fall_back_to_memory(reason);
        return false;
    }
    if (backing_ == Backing::ReadOnly)
        engine::log_warning("preference store " + file_.string() +
                            " is read-only; changes are kept in memory and written when it can");
    return backing_ == Backing::File;
}

bool PreferenceStore::open_for_reading(std::string& reason) {
    values_.clear();
    auto attempt = [&](const std::string& name, int flags) {
        int code = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
        if (code == SQLITE_OK) {
            sqlite3_busy_timeout(db_, busy_timeout_ms_);
            if (load_values(reason)) {
                close_database();
                return SQLITE_OK;
            }
            code = sqlite3_extended_errcode(db_);
        } else {
            reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        }
        close_database();
        return code;
    };
    int code = attempt(file_.string(), SQLITE_OPEN_READONLY);
    if (code == SQLITE_OK) return true;
    // Never under a lock: a writer may be part-way through.
    const int primary = code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return false;
    auto attempt_uri = [&](const char* format) {
        char* uri = sqlite3_mprintf(format, file_.c_str());
        const int uri_code = attempt(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        sqlite3_free(uri);
        return uri_code;
    };
    // A full disk refuses to grow the write-ahead log's shared-memory index (a crash leaves
    // one to be rebuilt): read the log through an index in memory, writing nothing. The
    // log holds the latest commits; reading the main file alone would bring back older
    // values, and the session's changes would later be written on top of them.
    if (attempt_uri("file:%q?mode=ro&readonly_shm=1") == SQLITE_OK) return true;
    // A folder that refuses new files has no index at all. Nobody can be writing there, so
    // read the file as it stands.
    return attempt_uri("file:%q?immutable=1") == SQLITE_OK;
}

PreferenceStore::OpenResult PreferenceStore::open_database(std::string& reason, int busy_timeout_ms) {
    values_.clear();
    int code = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr);
    auto fail = [&](int failed_code) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(failed_code);
        close_database();
        return is_corruption(failed_code) ? OpenResult::Corrupt : OpenResult::Unavailable;
    };
    if (code != SQLITE_OK) return fail(code);
    // Another process (a crashed earlier session, a backup tool) may hold the lock a while.
    sqlite3_busy_timeout(db_, busy_timeout_ms);

    // Everything up to the table check only reads, so a file that turns out not to be ours
    // is moved aside exactly as it was found.
    std::string verdict;
    code = single_text(db_, "PRAGMA quick_check", verdict);
    if (code != SQLITE_OK) return fail(code);
    // A file with a valid header can still hold broken pages; find them now rather than at
    // the first write.
    if (verdict != "ok") {
        reason = verdict;
        close_database();
        return OpenResult::Corrupt;
    }
    std::string tables;
    code = single_text(db_, table_exists_sql, tables);
    if (code != SQLITE_OK) return fail(code);
    if (tables != "0" && !load_values(reason)) {
        close_database();
        // A table of another shape is not our store either.
        return OpenResult::Corrupt;
    }

    bool read_only = sqlite3_db_readonly(db_, "main") == 1;
    if (!read_only) {
        // WAL with full sync makes each commit durable with one sync of the log.
        for (const char* sql :
             {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL", create_table_sql}) {
            code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
            if (code != SQLITE_OK) return fail(code);
        }
        code = sqlite3_prepare_v2(db_, upsert_sql, -1, &upsert_, nullptr);
        if (code != SQLITE_OK) return fail(code);
    }
    backing_ = read_only ? Backing::ReadOnly : Backing::File;
    return OpenResult::Ok;
}

bool PreferenceStore::load_values(std::string& reason) {
    sqlite3_stmt* select = nullptr;
    int code = sqlite3_prepare_v2(db_, select_sql, -1, &select, nullptr);
    while (code == SQLITE_OK && (code = sqlite3_step(select)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(select, 0);
        int size = sqlite3_column_bytes(select, 0);
        if (key) {
            std::string name(reinterpret_cast<const char*>(key), size);
            // Values are 32-bit; one written beyond that by someone else is held at the
            // nearest end rather than cut to an unrelated number.
            const sqlite3_int64 stored = sqlite3_column_int64(select, 1);
            const sqlite3_int64 held = std::clamp<sqlite3_int64>(
                stored, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            if (held != stored)
                engine::log_warning("preference store " + file_.string() + ": \"" +
                                    name + "\" holds " + std::to_string(stored) +
                                    ", beyond 32 bits; reading " + std::to_string(held));
            values_.insert_or_assign(std::move(name), static_cast<int>(held));
        }
        code = SQLITE_OK;
    }
    if (code != SQLITE_DONE) reason = sqlite3_errmsg(db_);
    sqlite3_finalize(select);
    if (code != SQLITE_DONE) values_.clear();
    return code == SQLITE_DONE;
}

void PreferenceStore::close() {
    close_database();
    values_.clear();
    // The caller had its last attempt (the game retries once before it closes): what is
    // left belongs to this file, and must not queue the next store's writes behind it.
    pending_.clear();
    last_retry_ = {};
    file_.clear();
    backing_ = Backing::Closed;
}

void PreferenceStore::close_database() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PreferenceStore::fall_back_to_memory(const std::string& reason) {
    close_database();
    values_.clear();
    backing_ = Backing::Memory;
    engine::log_warning("preference store " + file_.string() + " cannot be opened (" + reason +
                        "); keeping changes in memory and trying the file again later");
}

int PreferenceStore::get_int(std::string_view key, int default_value) const {
    auto found = values_.find(key);
    return found == values_.end() ? default_value : found->second;
}

bool PreferenceStore::has_key(std::string_view key) const { return values_.contains(key); }

void PreferenceStore::set_int(std::string_view key, int value) { set_ints({{key, value}}); }

void PreferenceStore::set_ints(std::initializer_list<std::pair<std::string_view, int>> values) {
    std::map<std::string, int, std::less<>> changes;
    for (const auto& [key, value] : values) {
        values_.insert_or_assign(std::string(key), value);
        changes.insert_or_assign(std::string(key), value);
    }
    if (backing_ == Backing::Closed) return;
    if (!pending_.empty() || backing_ != Backing::File) {
        // Already waiting for the file: queue behind what waits, and let the retry (which
        // never blocks) try them all in order.
        keep_pending(changes, "");
        retry_pending();
        return;
    }
    std::string reason;
    if (!write_values(changes, reason)) keep_pending(changes, reason);
}

bool PreferenceStore::write_values(const std::map<std::string, int, std::less<>>& values,
                                   std::string& reason) {
    auto failed = [&] {
        reason = sqlite3_errmsg(db_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    // One transaction, synced at COMMIT: all of the values or none of them.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    for (const auto& [key, value] : values) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert_, 2, value);
        if (sqlite3_step(upsert_) != SQLITE_DONE) return failed();
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    return true;
}

void PreferenceStore::keep_pending(const std::map<std::string, int, std::less<>>& values,
                                   const std::string& reason) {
    const bool first = pending_.empty();
    for (const auto& [key, value] : values) pending_.insert_or_assign(key, value);
    if (first && !reason.empty())
        engine::log_warning("preference store " + file_.string() + " cannot be written now (" +
                            reason + "); changes are kept in memory and written when it can");
}

bool PreferenceStore::retry_pending(bool now) {
    if (pending_.empty()) return true;
    const auto clock = std::chrono::steady_clock::now();
    if (!now && clock - last_retry_ < std::chrono::duration<double>(kRetrySeconds)) return false;
    last_retry_ = clock;

    if (backing_ != Backing::File) {
        // Reopen without waiting: a frame must not stall on someone else's lock.
        const auto kept_values = values_;
        const Backing was = backing_;
        std::string reason;
        close_database();
        if (open_database(reason, 0) != OpenResult::Ok || backing_ != Backing::File) {
            close_database();
            values_ = kept_values;
            backing_ = was;
            return false;
        }
        // The file is the truth for what this session did not touch; its changes go on top.
        for (const auto& [key, value] : kept_values)
            if (was == Backing::ReadOnly || pending_.contains(key)) values_.insert_or_assign(key, value);
        sqlite3_busy_timeout(db_, busy_timeout_ms_);
    }
    sqlite3_busy_timeout(db_, 0);
    std::string reason;
    const bool written = write_values(pending_, reason);
    sqlite3_busy_timeout(db_, busy_timeout_ms_);
    if (!written) return false;
    engine::log_info("preference store " + file_.string() + " is written again: " +
                     std::to_string(pending_.size()) + " kept change(s) saved");
    pending_.clear();
    return true;
}

} // namespace device
