#include "platform/device/preference_store.h"

#include <sqlite3.h>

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
    OpenResult result = open_database(reason);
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
        result = open_database(reason);
    }
    if (result != OpenResult::Ok) {
        fall_back_to_memory(reason);
        return false;
    }
    if (backing_ == Backing::ReadOnly)
        engine::log_warning("preference store " + file_.string() +
                            " is read-only; changes are kept in memory for this session");
    return backing_ == Backing::File;
}

PreferenceStore::OpenResult PreferenceStore::open_database(std::string& reason) {
    values_.clear();
    int code = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr);
    auto fail = [&](int failed_code) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(failed_code);
        close_database();
        return is_corruption(failed_code) ? OpenResult::Corrupt : OpenResult::Unavailable;
    };
    if (code != SQLITE_OK) return fail(code);
    // A crashed earlier session may still hold the lock for a moment.
    sqlite3_busy_timeout(db_, 1000);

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
        if (key)
            values_.insert_or_assign(std::string(reinterpret_cast<const char*>(key), size),
                                     sqlite3_column_int(select, 1));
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
                        "); keeping preferences in memory for this session");
}

int PreferenceStore::get_int(std::string_view key, int default_value) const {
    auto found = values_.find(key);
    return found == values_.end() ? default_value : found->second;
}

bool PreferenceStore::has_key(std::string_view key) const { return values_.contains(key); }

void PreferenceStore::set_int(std::string_view key, int value) {
    if (auto found = values_.find(key); found != values_.end())
        found->second = value;
    else
        values_.emplace(std::string(key), value);
    if (backing_ != Backing::File) return;

    // One statement in autocommit is one transaction: it is synced before step returns.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, value);
    int code = sqlite3_step(upsert_);
    if (code != SQLITE_DONE)
        engine::log_error("preference store " + file_.string() + " cannot write \"" +
                          std::string(key) + "\" (" + sqlite3_errmsg(db_) +
                          "); the value is kept in memory for this session");
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
}

} // namespace device
