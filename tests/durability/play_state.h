#pragma once
// What the durability tests look at after a crash: everything the game keeps on disk,
// read back the way the game reads it at start-up, and a player session that changes it
// one acknowledged step at a time through the game's own code.

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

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
// (0 for none), and a bake of a given generation written through the game's cache code.
int CachedNavGeneration();
void StoreNavGeneration(int generation);

// A player session in `data_dir`: logs to DATA/logs like the game, finishes levels, buys
// guns in the shop, earns ad coins, switches the sound and re-bakes navigation, each
// step through the code the game runs for it.
class Session {
public:
    // `buys`: the steps include gun purchases.
    Session(const std::filesystem::path& data_dir, std::uint32_t seed, bool buys = true);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const PlayState& state() const { return state_; }
    // The state the next step will leave, then the step itself.
    PlayState Next();
    void Step();
    // The log line written after step `n` completed.
    static std::string StepLine(int n);

private:
    struct Impl;
    Impl* impl_;
    PlayState state_;
    PlayState next_;
    int kind_ = 0;
    int steps_ = 0;
    bool buys_ = true;
    std::mt19937 random_;
};

} // namespace durability
