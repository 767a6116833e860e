#include "play_state.h"

#include <memory>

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

int OwnedGuns() {
    int guns = 0;
    for (int n = 1; n <= kGuns; ++n)
        if (PreferenceKeys::GetInt(PreferenceKeys::Gun(n)) == 1) guns |= 1 << n;
    return guns;
}

nav::BakedMesh MeshOfGeneration(int generation) {
    nav::BakedMesh mesh;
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

void StoreNavGeneration(int generation) { nav::store_cached_mesh(kNavKey, MeshOfGeneration(generation)); }

PlayState LoadState(const std::filesystem::path& data_dir) {
    OpenStores(data_dir);
    PlayState s = ReadOpenStores();
    device::reset_preferences();
    device::set_data_directory({});
    return s;
}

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
    impl_->shop->GunPrices.assign(kGuns + 1, kGunPrice);
    impl_->music = shop.add_component<Music>();
}

Session::~Session() {
    delete impl_;
    device::reset_preferences();
    device::set_data_directory({});
}

PlayState Session::Next() {
    next_ = state_;
    int unowned = 0;
    while (unowned <= kGuns && (unowned == 0 || (state_.guns & (1 << unowned)))) ++unowned;
    kind_ = static_cast<int>(random_() % 5);
    if (kind_ == 1 && (!buys_ || unowned > kGuns || state_.coins < kGunPrice)) kind_ = 3;
    switch (kind_) {
    case 0: ++next_.level; break;
    case 1:
        next_.guns |= 1 << unowned;
        next_.coins -= kGunPrice;
        impl_->shop->GunNumber = unowned;
        break;
    case 2: next_.muted = state_.muted ? 0 : 1; break;
    case 3: next_.coins += 100; break;
    default: ++next_.nav; break;
    }
    return next_;
}

void Session::Step() {
    switch (kind_) {
    case 0: // a won level, as the level controller saves it
        ++SaveData::Instance->Level;
        SaveLoad::SaveProgress();
        break;
    case 1:
        impl_->shop->Coins = state_.coins;
        impl_->shop->Buy();
        break;
    case 2: impl_->music->ToggleSounds(); break;
    case 3: PreferenceKeys::SetInt(PreferenceKeys::Coins, state_.coins + 100); break;
    default: StoreNavGeneration(next_.nav); break;
    }
    state_ = next_;
    engine::log_info(StepLine(++steps_));
}

std::string Session::StepLine(int n) { return "durability session: step " + std::to_string(n) + " done"; }

} // namespace durability
