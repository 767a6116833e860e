// ironconvoy_bake_clips OUT_DIR: makes every baked clip (the music) ahead of time, so the
// game reads it instead of making it while a scene starts. Run by the build; its output
// lives in the build tree only. A clip is written to a temporary file and renamed into
// place, so a cut-short run never leaves half a file for the game to read.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/game_sounds.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/wav_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ironconvoy_bake_clips OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "ironconvoy_bake_clips: cannot make %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    app::register_game_sounds();
    int failed = 0;
    for (const auto& [path, make] : audio::baked_clips()) {
        audio::ClipHandle clip = make();
        const std::filesystem::path file = out / audio::baked_clip_file_name(path);
        std::filesystem::path part = file;
        part += ".part";
        if (!clip || !audio::write_wav_file(part, *clip)) {
            std::fprintf(stderr, "ironconvoy_bake_clips: cannot bake %s\n", path.c_str());
            ++failed;
            continue;
        }
        std::filesystem::rename(part, file, error);
        if (error) {
            std::fprintf(stderr, "ironconvoy_bake_clips: cannot write %s: %s\n", file.c_str(), error.message().c_str());
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
