#include "platform/audio/clip_library.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/audio/wav_file.h"

namespace audio {
namespace {

// A baked clip asked for and not made yet: the worker fills `clip` in.
struct Job {
    std::shared_ptr<AudioClip> clip;
    std::string path;
    ClipMaker make;
};

struct Library {
    std::mutex mutex;
    // A null entry remembers a file that failed, so it is not retried (and logged) per play.
    std::map<std::string, ClipHandle, std::less<>> clips;
    // Clips not built yet; a path leaves here for `clips` when first asked for.
    std::map<std::string, ClipMaker, std::less<>> makers;
    std::map<std::string, ClipMaker, std::less<>> baked;
    std::filesystem::path baked_dir;

    // The worker, started by the first baked clip asked for.
    std::deque<Job> jobs;
    std::condition_variable wake;    // a job was queued, or the library is closing
    std::condition_variable arrived; // a pending clip became ready
    std::thread worker;
    int making = 0; // jobs taken off the queue and not arrived yet
    bool closing = false;

    ~Library() {
        {
            std::lock_guard lock(mutex);
            closing = true;
            jobs.clear(); // the process is ending: nobody is left to hear them
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
    }

    void run_worker();
};

Library& library() {
    static Library instance;
    return instance;
}

ClipHandle make_baked(const std::filesystem::path& dir, const Job& job) {
    if (!dir.empty()) {
        std::error_code error;
        const std::filesystem::path file = dir / baked_clip_file_name(job.path);
        // A missing file is a tree built without the bake step: made here instead, quietly.
        if (std::filesystem::exists(file, error))
            if (ClipHandle clip = load_wav_file(file)) return clip;
    }
    return job.make ? job.make() : nullptr;
}

void Library::run_worker() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return closing || !jobs.empty(); });
        if (closing) return;
        Job job = std::move(jobs.front());
        jobs.pop_front();
        ++making;
        const std::filesystem::path dir = baked_dir;
        lock.unlock();
        ClipHandle made = make_baked(dir, job);
        job.clip->arrive(made.get());
        made.reset();
        lock.lock();
        --making;
        arrived.notify_all();
    }
}

} // namespace

ClipHandle find_clip(const engine::AssetPath& asset) {
    if (asset.empty()) return nullptr;
    Library& lib = library();
    ClipMaker make;
    {
        std::lock_guard lock(lib.mutex);
        auto it = lib.clips.find(asset.path);
        if (it != lib.clips.end()) return it->second;
        if (auto baked = lib.baked.find(asset.path); baked != lib.baked.end()) {
            auto clip = std::make_shared<AudioClip>(asset.path.substr(asset.path.rfind('/') + 1));
            lib.jobs.push_back({clip, asset.path, baked->second});
            lib.clips.emplace(asset.path, clip);
            if (!lib.worker.joinable()) lib.worker = std::thread([&lib] { lib.run_worker(); });
            lib.wake.notify_one();
            return clip;
        }
        if (auto it2 = lib.makers.find(asset.path); it2 != lib.makers.end()) make = it2->second;
    }
    // Built outside the lock: a long clip must not hold up other lookups.
    ClipHandle clip = make ? make() : load_wav_clip(asset);
    std::lock_guard lock(lib.mutex);
    lib.makers.erase(asset.path);
    return lib.clips.emplace(asset.path, std::move(clip)).first->second;
}

ClipHandle find_ready_clip(const std::string& path) {
    ClipHandle clip = find_clip(path);
    if (!clip || clip->ready()) return clip;
    Library& lib = library();
    std::unique_lock lock(lib.mutex);
    lib.arrived.wait(lock, [&] { return clip->ready(); });
    return clip;
}

void wait_for_pending_clips() {
    Library& lib = library();
    std::unique_lock lock(lib.mutex);
    lib.arrived.wait(lock, [&] { return lib.jobs.empty() && lib.making == 0; });
}

void register_clip(const std::string& path, ClipHandle clip) {
    Library& lib = library();
    std::lock_guard lock(lib.mutex);
    lib.makers.erase(path);
    lib.baked.erase(path);
    lib.clips[path] = std::move(clip);
}

void register_clip_maker(const std::string& path, ClipMaker make) {
    Library& lib = library();
    std::lock_guard lock(lib.mutex);
    lib.clips.erase(path);
    lib.baked.erase(path);
    lib.makers[path] = std::move(make);
}

void register_baked_clip(const std::string& path, ClipMaker make) {
    Library& lib = library();
    std::lock_guard lock(lib.mutex);
    lib.clips.erase(path);
    lib.makers.erase(path);
    lib.baked[path] = std::move(make);
}

std::vector<std::pair<std::string, ClipMaker>> baked_clips() {
    Library& lib = library();
    std::lock_guard lock(lib.mutex);
    return {lib.baked.begin(), lib.baked.end()};
}

std::string baked_clip_file_name(const std::string& path) {
    std::string name = path;
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':') c = '_';
    return name + ".wav";
}

void set_baked_clip_dir(std::filesystem::path dir) {
    Library& lib = library();
    std::lock_guard lock(lib.mutex);
    lib.baked_dir = std::move(dir);
}

void clear_clip_library() {
    Library& lib = library();
    std::map<std::string, ClipHandle, std::less<>> old;
    std::map<std::string, ClipMaker, std::less<>> old_makers, old_baked;
    {
        std::lock_guard lock(lib.mutex);
        old.swap(lib.clips);
        old_makers.swap(lib.makers);
        old_baked.swap(lib.baked);
    }
}

} // namespace audio
