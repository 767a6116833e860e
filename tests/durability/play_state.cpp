/*
 * Plays game steps against a data folder and reads back what the folder holds, both through the
 * game's own save, preference and navigation cache code. A load opens the stores, copies their
 * values and closes them, while a session keeps them open from constructor to destructor. Each
 * session step is first planned as an expected state, then carried out and checked in the log. The
 * data directory, the preferences and SaveData::Instance are shared by the whole process, so a
 * load made while a session lives in the same process would switch the folder under it.
 */
#include "play_state.h"

#include <algorithm>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "app/log_files.h"
#include "core/PreferenceKeys.h"
#include "core/SaveData.h"
#include "core/SaveLoad.h"
#include "frontend/Music.h"
#include "frontend/PlayerSelection.h"
#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/nav/mesh_cache.h"

namespace durability {
namespace {

constexpr std::uint64_t kNavKey = 0x5eedc0ffee;
constexpr int kGunPrice = 300;
constexpr int kGuns = 7;

// Guns count from 1, so bit 0 stays clear: owning guns 1 and 3 gives 2 + 8 = 10.
int OwnedGuns() {
    int guns = 0;
    for (int n = 1; n <= kGuns; ++n)
        if (PreferenceKeys::GetInt(PreferenceKeys::Gun(n)) == 1) guns |= 1 << n;
    return guns;
}

nav::BakedMesh MeshOfGeneration(int generation) {
    nav::BakedMesh mesh;
    // The generation travels in the origin, where CachedNavGeneration reads it back; a float holds
    // whole numbers exactly up to 16777216.
    mesh.origin[0] = static_cast<float>(generation);
    mesh.tile_width = 8.0f;
    mesh.max_tiles = 4;
    mesh.max_polys_per_tile = 1024;
    mesh.tiles.push_back({0, 0, std::vector<unsigned char>(700, static_cast<unsigned char>(generation))});
    return mesh;
}

PlayState ReadOpenStores() {
    PlayState s;
    s.level = SaveData::Instance->Level;
    s.coins = PreferenceKeys::GetInt(PreferenceKeys::Coins);
    s.guns = OwnedGuns();
    s.muted = PreferenceKeys::GetInt(PreferenceKeys::Muted);
    s.nav = CachedNavGeneration();
    return s;
}

void OpenStores(const std::filesystem::path& data_dir) {
    device::set_data_directory(data_dir);
    device::reset_preferences();
    // A fresh object keeps values from an earlier load in this process from passing for what the
    // folder holds.
    SaveData::Instance = std::make_shared<SaveData>();
    SaveLoad::LoadProgress();
}

} // namespace

std::string PlayState::text() const {
    return "level " + std::to_string(level) + ", coins " + std::to_string(coins) + ", guns " +
           std::to_string(guns) + ", muted " + std::to_string(muted) + ", nav " + std::to_string(nav);
}

int CachedNavGeneration() {
    std::optional<nav::BakedMesh> mesh = nav::load_cached_mesh(kNavKey);
    return mesh ? static_cast<int>(mesh->origin[0]) : 0;
}

bool StoreNavGeneration(int generation) { return nav::store_cached_mesh(kNavKey, MeshOfGeneration(generation)); }

void PossibleStates::Starting(const PlayState& next) { states_.push_back(next); }

// A durable step drops all older states; any other adds its state unless Starting already put it
// last. From 100 coins, Starting(200) and Done(200, false) leave {100, 200}, and Done(200, true)
// leaves {200}. The list never becomes empty, which back() and front() rely on.
void PossibleStates::Done(const PlayState& state, bool durable) {
    if (durable) states_.assign(1, state);
    else if (!(states_.back() == state)) states_.push_back(state);
}

bool PossibleStates::Allows(const PlayState& found) const {
    auto any = [&](auto same) {
        return std::any_of(states_.begin(), states_.end(), [&](const PlayState& s) { return same(s, found); });
    };
    // Each store may match a different state, but coins, guns and sound must match within one:
    // after {300 coins, no gun} and {0 coins, gun 1}, finding 300 coins with gun 1 is refused.
    return any([](const PlayState& a, const PlayState& b) { return a.level == b.level; }) &&
           any([](const PlayState& a, const PlayState& b) {
               return a.coins == b.coins && a.guns == b.guns && a.muted == b.muted;
           }) &&
           any([](const PlayState& a, const PlayState& b) { return a.nav == b.nav; });
}

std::string PossibleStates::text() const {
    std::string text = "acknowledged: " + states_.front().text();
    for (std::size_t n = 1; n < states_.size(); ++n)
        text += "\nthen, not acknowledged: " + states_[n].text();
    return text;
}

bool SendReport(int fd, const StepReport& report) {
    return ::write(fd, &report, sizeof report) == static_cast<ssize_t>(sizeof report);
}

bool ReadReport(int fd, StepReport& report) {
    char* out = reinterpret_cast<char*>(&report);
    std::size_t got = 0;
    // A pipe may hand over fewer bytes than asked, so reading goes on until the report is full; on
    // false it may be partly overwritten.
    while (got < sizeof report) {
        const ssize_t n = ::read(fd, out + got, sizeof report - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

PlayState LoadState(const std::filesystem::path& data_dir) {
    OpenStores(data_dir);
    PlayState s = ReadOpenStores();
    device::reset_preferences();
    device::set_data_directory({});
    return s;
}

// Members are destroyed in reverse order, so the engine goes before the clock it points to, and
// the logs go last.
struct Session::Impl {
    app::LogOutputs logs;
    engine::VirtualClock clock;
    engine::Engine engine{&clock};
    PlayerSelection* shop = nullptr;
    Music* music = nullptr;
    explicit Impl(const std::filesystem::path& data_dir) : logs(data_dir, false) {}
};

Session::Session(const std::filesystem::path& data_dir, std::uint32_t seed, bool buys)
    : buys_(buys), random_(seed) {
    std::filesystem::create_directories(data_dir);
    impl_ = new Impl(data_dir);
    OpenStores(data_dir);
    state_ = ReadOpenStores();
    engine::SceneObject& shop = impl_->engine.active_scene().create_object("Shop");
    impl_->shop = shop.add_component<PlayerSelection>();
    // Eight entries make every gun number from 1 to 7 a valid index.
    impl_->shop->GunPrices.assign(kGuns + 1, kGunPrice);
    impl_->music = shop.add_component<Music>();
}

Session::~Session() {
    // The engine and its components go first, while the preferences and the data directory are
    // still in place.
    delete impl_;
    device::reset_preferences();
    device::set_data_directory({});
}

PlayState Session::Next() { return Next(static_cast<Kind>(random_() % 5)); }

PlayState Session::Next(Kind kind) {
    // Only plans: nothing is written until Step, which uses the kind and state left here, so each
    // Step needs its own Next before it.
    next_ = state_;
    // Finds the lowest gun not owned: guns = 6 (guns 1 and 2) stops at 3, and all seven owned
    // stops at 8, which rules out a purchase.
    int unowned = 0;
    while (unowned <= kGuns && (unowned == 0 || (state_.guns & (1 << unowned)))) ++unowned;
    kind_ = kind;
    if (kind_ == Kind::Purchase && (!buys_ || unowned > kGuns || state_.coins < kGunPrice)) kind_ = Kind::Coins;
    switch (kind_) {
    case Kind::Level: ++next_.level; break;
    case Kind::Purchase:
        next_.guns |= 1 << unowned;
        next_.coins -= kGunPrice;
        impl_->shop->GunNumber = unowned;
        break;
    case Kind::Sound: next_.muted = state_.muted ? 0 : 1; break;
    case Kind::Coins: next_.coins += 100; break;
    case Kind::Navigation: ++next_.nav; break;
    }
    return next_;
}

void Session::Step() {
    switch (kind_) {
    case Kind::Level: // a won level, as the level controller saves it
        ++SaveData::Instance->Level;
        // The result stays until the next save, so one failed save keeps durable() false through
        // steps of other kinds.
        save_written_ = SaveLoad::SaveProgress();
        break;
    case Kind::Purchase:
        // Coin steps write the preference directly, so the shop is given the current amount before
        // it buys.
        impl_->shop->Coins = state_.coins;
        impl_->shop->Buy();
        break;
    case Kind::Sound: impl_->music->ToggleSounds(); break;
    case Kind::Coins: PreferenceKeys::SetInt(PreferenceKeys::Coins, state_.coins + 100); break;
    case Kind::Navigation: nav_written_ = StoreNavGeneration(next_.nav); break;
    }
    // This is the planned state, not one read back from the stores.
    state_ = next_;
    const std::string text = StepLine(++steps_);
    engine::log_info(text);
    // The line must end the file now; where it does not, the disk refused it.
    const std::string line = text + "\n";
    // The first step's line has 32 bytes, so in a log of 100 bytes the comparison starts at byte
    // 68. A log shorter than the line fails before any seek, and one failure marks the log for the
    // rest of the session.
    const auto length = static_cast<std::streamoff>(line.size());
    std::ifstream file(impl_->logs.file(), std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : 0;
    std::string tail(line.size(), '\0');
    if (size < length || !file.seekg(size - length) ||
        !file.read(tail.data(), static_cast<std::streamsize>(tail.size())) || tail != line)
        log_whole_ = false;
}

bool Session::durable() const {
    return save_written_ && nav_written_ && !device::preferences().saving_blocked();
}

std::string Session::StepLine(int n) { return "durability session: step " + std::to_string(n) + " done"; }

} // namespace durability
