#pragma once
// SHA-256 of a byte string, for the save file's self-digest.

#include <string>
#include <string_view>

namespace device {

// 64 lowercase hexadecimal digits, two per digest byte in byte order. The bytes are taken
// as they are: callers pass UTF-8 text.
std::string sha256_hex(std::string_view bytes);

} // namespace device
