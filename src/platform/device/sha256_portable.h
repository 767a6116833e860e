#pragma once
// SHA-256 in plain C++, for builds without OpenSSL (the phone build: IRONCONVOY_LOCAL_SHA256).
// The desktop build keeps OpenSSL and checks this one against it in the tests.

#include <string>
#include <string_view>

namespace device::detail {

// As device::sha256_hex: 64 lowercase hexadecimal digits.
std::string sha256_hex_portable(std::string_view bytes);

} // namespace device::detail
