#pragma once
// A private data directory for one benchmark, so it never writes the user's saves or mesh
// cache; removed when it goes.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace benchrig {

struct ScratchDirectory {
    std::filesystem::path path; // empty when the system gave none
    explicit ScratchDirectory(const std::string& name) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("ironconvoy-" + name + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
};

} // namespace benchrig
