/*
 * Reads and writes whole files in binary mode, so tests compare and plant exactly the bytes that
 * are on disk.
 */
#include "save_test_fixture.h"

#include <fstream>
#include <sstream>

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}
