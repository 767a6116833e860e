/*
 * Creates a uniquely named directory and deletes it; path_ stays empty if creation failed.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace testsupport {

TempDir::TempDir() {
    std::string pattern = "/tmp/ironconvoy-test-XXXXXX";
    if (mkdtemp(pattern.data()))
        path_ = pattern;
    else
        ADD_FAILURE() << "cannot create a temporary directory under /tmp";
}

TempDir::~TempDir() {
    if (path_.empty()) return;
    std::error_code error;
    // The error_code overload reports failure without throwing out of the destructor.
    std::filesystem::remove_all(path_, error);
}

} // namespace testsupport
