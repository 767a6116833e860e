#pragma once
// The preference store: 32-bit integers by string key, kept in a small SQLite file.
//
// Every write is committed and synced before set_int returns, so a process killed right
// after still has the value. The store never stops the game: a file that is not a valid
// database is moved aside and replaced by an empty store; a file that cannot be opened at
// all leaves the store working in memory for the session. Both are logged as warnings.
//
// Reads come from a copy in memory loaded at open, so reading every frame costs nothing.

#include <filesystem>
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
        ReadOnly, // values read from the file; writes kept in memory
        Memory,   // the file could not be opened; writes kept in memory for the session
    };

    PreferenceStore() = default;
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens (or creates) the store at `file`, closing any store open before. Returns true
    // when writes will be durable; false when the store fell back to memory (logged).
    bool open(const std::filesystem::path& file);
    void close();

    int get_int(std::string_view key, int default_value) const;
    void set_int(std::string_view key, int value);
    bool has_key(std::string_view key) const;

    Backing backing() const { return backing_; }
    const std::filesystem::path& file() const { return file_; }

private:
    enum class OpenResult { Ok, Corrupt, Unavailable };
    OpenResult open_database(std::string& reason);
    bool load_values(std::string& reason);
    void close_database();
    void fall_back_to_memory(const std::string& reason);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    Backing backing_ = Backing::Closed;
    std::map<std::string, int, std::less<>> values_;
};

} // namespace device
