#pragma once
// The per-user directory where the game keeps its save file and preference store.

#include <filesystem>

namespace device {

// Resolved in this order: the override below (the executable's --data-dir), the environment
// variable IRONCONVOY_DATA_DIR, then the platform's per-user application data path.
// Created if missing; a directory that cannot be created is logged and returned anyway,
// since the callers log their own I/O failures.
std::filesystem::path data_directory();

// An empty path removes the override. The process-wide preference store keeps the file it
// opened: call reset_preferences() after changing the directory.
void set_data_directory(std::filesystem::path directory);

} // namespace device
