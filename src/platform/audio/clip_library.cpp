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
    ClipHandle clip = load_wav_clip(asset);
    std::lock_guard lock(lib.mutex);
    return lib.clips.emplace(asset.path, std::move(clip)).first->second;
}

void register_clip(const std::string& path, ClipHandle clip) {
    Library& lib = library();
    std::lock_guard lock(lib.mutex);
    lib.clips[path] = std::move(clip);
}

void clear_clip_library() {
    Library& lib = library();
    std::map<std::string, ClipHandle, std::less<>> old;
    {
        std::lock_guard lock(lib.mutex);
        old.swap(lib.clips);
    }
}

} // namespace audio
