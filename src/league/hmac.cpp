/*
 * Computes HMAC-SHA256, writes digests as hex and compares two texts. The message is hashed behind
 * the key block of the inner pad, and that digest is hashed again behind the block of the outer
 * pad.
 */
#include "league/hmac.h"

namespace {

// The block size of SHA-256 in bytes, as HMAC requires.
constexpr size_t kBlockSize = 64;

std::string paddedKey(std::string_view key, char pad) {
    std::string block(kBlockSize, '\0');
    // A key of exactly 64 bytes is used as it is; a longer one is replaced by its 32-byte digest.
    // Zeros fill the rest.
    if (key.size() > kBlockSize) {
        const Sha256Digest hashed = sha256(key);
        block.replace(0, hashed.size(), reinterpret_cast<const char*>(hashed.data()),
                      hashed.size());
    } else {
        block.replace(0, key.size(), key);
    }
    for (char& c : block) c = static_cast<char>(c ^ pad);
    return block;
}

}  // namespace

Sha256Digest hmacSha256(std::string_view key, std::string_view message) {
    Sha256 inner;
    sha256Add(inner, paddedKey(key, 0x36));
    sha256Add(inner, message);
    const Sha256Digest innerDigest = sha256Finish(inner);
    Sha256 outer;
    sha256Add(outer, paddedKey(key, 0x5c));
    sha256Add(outer, std::string_view(reinterpret_cast<const char*>(innerDigest.data()),
                                      innerDigest.size()));
    return sha256Finish(outer);
}

std::string hexText(const Sha256Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t byte : digest) {
        // High half first, so 0x4f becomes "4f".
        out.push_back(kDigits[byte >> 4]);
        out.push_back(kDigits[byte & 15]);
    }
    return out;
}

bool sameSecretText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    // Differences are gathered without an early exit, so the work does not depend on where the
    // texts differ.
    for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}
