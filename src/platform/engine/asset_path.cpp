/*
 * Holds the one asset root, built on first use so that static initialisers elsewhere can already
 * read it.
 */
#include "platform/engine/asset_path.h"

namespace engine {
namespace {
std::filesystem::path& root_storage() {
    static std::filesystem::path root = "assets";
    return root;
}
} // namespace

void set_asset_root(std::filesystem::path root) { root_storage() = std::move(root); }
const std::filesystem::path& asset_root() { return root_storage(); }

} // namespace engine
