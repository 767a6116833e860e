#include "platform/device/digest.h"

#ifdef IRONCONVOY_LOCAL_SHA256
#include "platform/device/sha256_portable.h"
#else
#include <openssl/evp.h>
#endif

namespace device {

#ifdef IRONCONVOY_LOCAL_SHA256
std::string sha256_hex(std::string_view bytes) { return detail::sha256_hex_portable(bytes); }
#else
std::string sha256_hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest only fails when the library cannot allocate; an empty result then never
    // matches a stored digest, which is the safe direction for the save check.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        return {};

    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0x0f]);
    }
    return out;
}
#endif

} // namespace device
