#pragma once
// The preference store: 32-bit integers by string key, kept in a small SQLite file.
//
// Every write is committed and synced before set_int returns, so a process killed right
// after still has the value. The store never stops the game: a file that is not a valid
// database is moved aside and replaced by an empty store (logged).
//
// A store that cannot take writes right now (another process holds its lock past the busy
// timeout, the disk is full, or the folder refuses the new files a write needs) keeps what
// the player earns: the stored values are read as they are (with the commits a crash left
// in the write-ahead log), changes are kept in memory as pending, and retry_pending()
// writes them once the file takes them again. saving_blocked() says
// whether anything is waiting, for the one notice the player gets.
//
// Reads come from a copy in memory loaded at open, so reading every frame costs nothing.

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <utility>
#include <functional>
#include <map>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace device {

class PreferenceStore {
public:
    enum class Backing {
        Closed,   // never opened, or closed: reads and writes touch memory only
        File,     // values live in the file and are durable
        ReadOnly, // values read from the file; writes pending until it can be opened for them
        Memory,   // the file could not be read at all; writes pending, the file retried
    };

    PreferenceStore() = default;
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens (or creates) the store at `file`, closing any store open before. Returns true
    // when writes will be durable; false when the store fell back to memory (logged).
    bool open(const std::filesystem::path& file);
    // Drops changes still pending: call retry_pending(true) first for a last attempt.
    void close();

    int get_int(std::string_view key, int default_value) const;
    void set_int(std::string_view key, int value);
    // Writes every value in one transaction: a kill part-way leaves all of them or none.
    void set_ints(std::initializer_list<std::pair<std::string_view, int>> values);
    bool has_key(std::string_view key) const;

    // Changes that the file has not taken yet (kept in memory, retried).
    bool saving_blocked() const { return !pending_.empty(); }
    // Tries again to write the pending changes, at most once every `kRetrySeconds` unless
    // `now` is set; true when nothing is pending afterwards. Cheap to call every frame.
    bool retry_pending(bool now = false);
    static constexpr double kRetrySeconds = 2.0;
    // How long an open or a write waits for another process's lock before giving up
    // (2 s; tests shorten it). Retries never wait.
    void set_busy_timeout_ms(int ms) { busy_timeout_ms_ = ms; }

    Backing backing() const { return backing_; }
    const std::filesystem::path& file() const { return file_; }

private:
    enum class OpenResult { Ok, Corrupt, Unavailable };
    OpenResult open_database(std::string& reason, int busy_timeout_ms);
    // Opens the file only to read it, for a store that cannot be written now.
    bool open_for_reading(std::string& reason);
    bool load_values(std::string& reason);
    void close_database();
    void fall_back_to_memory(const std::string& reason);
    // Commits `values` in one transaction; false (with the reason) when the file refused.
    bool write_values(const std::map<std::string, int, std::less<>>& values, std::string& reason);
    void keep_pending(const std::map<std::string, int, std::less<>>& values, const std::string& reason);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    Backing backing_ = Backing::Closed;
    std::map<std::string, int, std::less<>> values_;
    std::map<std::string, int, std::less<>> pending_; // changes the file has not taken yet
    std::chrono::steady_clock::time_point last_retry_{};
    int busy_timeout_ms_ = 2000;
};

} // namespace device
