#include "platform/audio/clip_library.h"

#include <map>
#include <mutex>
#include <utility>

#include "platform/audio/wav_file.h"

namespace audio {
namespace {

struct Library {
    std::mutex mutex;
    // A null entry remembers a file that failed, so it is not retried (and logged) per play.
    std::map<std::string, ClipHandle, std::less<>> clips;
    // Clips not built yet; a path leaves here for `clips` when first asked for.
    std::map<std::string, std::function<ClipHandle()>, std::less<>> makers;
};

Library& library() {
    static Library instance;
    return instance;
}

} // namespace

ClipHandle find_clip(const engine::AssetPath& asset) {
    if (asset.empty()) return nullptr;
    Library& lib = library();
    {
        std::lock_guard lock(lib.mutex);
        auto it = lib.clips.find(asset.path);
        if (it != lib.clips.end()) return it->second;
    }
    std::function<ClipHandle()> make;
    {
        std::lock_guard lock(lib.mutex);
        if (auto it = lib.makers.find(asset.path); it != lib.makers.end()) make = it->second;
    }
    // Built outside the lock: a long clip must not hold up other lookups.
    ClipHandle clip = make ? make() : load_wav_clip(asset);
    std::lock_guard lock(lib.mutex);
    lib.makers.erase(asset.path);
    return lib.clips.emplace(asset.path, std::move(clip)).first->second;
}

void register_clip(const std::string& path, ClipHandle clip) {
    Library& lib = library();
    std::lock_guard lock(lib.mutex);
    lib.makers.erase(path);
    lib.clips[path] = std::move(clip);
}

void register_clip_maker(const std::string& path, std::function<ClipHandle()> make) {
    Library& lib = library();
    std::lock_guard lock(lib.mutex);
    lib.clips.erase(path);
    lib.makers[path] = std::move(make);
}

void clear_clip_library() {
    Library& lib = library();
    std::map<std::string, ClipHandle, std::less<>> old;
    std::map<std::string, std::function<ClipHandle()>, std::less<>> old_makers;
    {
        std::lock_guard lock(lib.mutex);
        old.swap(lib.clips);
        old_makers.swap(lib.makers);
    }
}

} // namespace audio
