#pragma once
// What the durability tests look at after a crash: everything the game keeps on disk,
// read back the way the game reads it at start-up, and a player session that changes it
// one acknowledged step at a time through the game's own code.

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace durability {

// One value per durable write: the save file (won levels), the preference store (coins,
// guns owned, sound switch) and the navigation cache (which bake it holds).
struct PlayState {
    int level = 1; // SaveData.Level
    int coins = 0;
    int guns = 0;  // bit N: "GunN" is 1
    int muted = 0;
    int nav = 0;   // the cached mesh's generation; 0 when there is none
    bool operator==(const PlayState&) const = default;
    std::string text() const;
};

// Loads the save file, the preference store and the navigation cache of `data_dir` as a
// new process would, and closes them again.
PlayState LoadState(const std::filesystem::path& data_dir);

// The navigation cache of the current data directory: the generation of the mesh it holds
// (0 for none), and a bake of a given generation written through the game's cache code
// (true when the cache file now holds it).
int CachedNavGeneration();
bool StoreNavGeneration(int generation);

// What a restart may find after a kill, judged store by store (the save file: the level;
// the preference store: coins, guns and the sound switch together; the navigation cache).
// A step counts as acknowledged only when it has returned and the game reports every store
// holding what it was given. A store that keeps a change in memory instead (a full disk, a
// held lock) may still carry it to the disk with a later write, so until the next
// acknowledged step each store may be found at any state passed since, or at the step being
// written; never at anything older, and never with values of two different steps.
class PossibleStates {
public:
    explicit PossibleStates(const PlayState& acknowledged) : states_{acknowledged} {}
    // A step is about to write `next`.
    void Starting(const PlayState& next);
    // A step that led to `state` has returned; `durable`: the game reports it on the disk.
    void Done(const PlayState& state, bool durable);
    bool Allows(const PlayState& found) const;
    // The acknowledged state and every one passed since, a line each.
    std::string text() const;

private:
    std::vector<PlayState> states_;
};

// A player session in `data_dir`: logs to DATA/logs like the game, finishes levels, buys
// guns in the shop, earns ad coins, switches the sound and re-bakes navigation, each
// step through the code the game runs for it.
class Session {
public:
    enum class Kind { Level, Purchase, Sound, Coins, Navigation };

    // `buys`: the steps include gun purchases.
    Session(const std::filesystem::path& data_dir, std::uint32_t seed, bool buys = true);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const PlayState& state() const { return state_; }
    // The state the next step will leave (of a kind drawn at random, or the one given: a
    // purchase the player cannot make earns coins instead), then the step itself.
    PlayState Next();
    PlayState Next(Kind kind);
    void Step();
    // The game reports every store holding what the session gave it: no preference change
    // kept in memory, the last save and the last bake written.
    bool durable() const;
    // The log file took the line of every step so far (a full disk refuses lines, and the
    // log has no one to tell).
    bool log_whole() const { return log_whole_; }
    // The log line written after step `n` completed.
    static std::string StepLine(int n);

private:
    struct Impl;
    Impl* impl_;
    PlayState state_;
    PlayState next_;
    Kind kind_ = Kind::Level;
    int steps_ = 0;
    bool buys_ = true;
    bool save_written_ = true;
    bool nav_written_ = true;
    bool log_whole_ = true;
    std::mt19937 random_;
};

// What a session sends its parent around each step, through a pipe (small enough for one
// atomic write).
struct StepReport {
    bool done = false;     // false: the step is about to start; true: it has returned
    bool durable = false;  // done, and Session::durable()
    bool log_whole = false; // done, and Session::log_whole()
    PlayState state;       // the state it leads to
};
// False when the pipe failed or was closed.
bool SendReport(int fd, const StepReport& report);
bool ReadReport(int fd, StepReport& report);

} // namespace durability
