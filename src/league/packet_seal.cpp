/*
 * Adds and checks the seal line at the end of a packet. The line has a fixed size, so it is found
 * by counting back from the end, and the text before it is returned as a view into the caller's
 * bytes.
 */
#include "league/packet_seal.h"

#include "league/hmac.h"

namespace {

constexpr std::string_view kSealMark = "mac ";
// The mark, 64 hex digits for a 32-byte digest and the line end: 69 bytes.
constexpr size_t kSealLineSize = 4 + 64 + 1;

}  // namespace

std::string sealPacket(std::string_view text, std::string_view key) {
    std::string packet(text);
    packet += kSealMark;
    packet += hexText(hmacSha256(key, text));
    packet += '\n';
    return packet;
}

std::string_view sealedText(std::string_view packet) {
    if (packet.size() < kSealLineSize) return {};
    const std::string_view seal = packet.substr(packet.size() - kSealLineSize);
    if (seal.substr(0, kSealMark.size()) != kSealMark || seal.back() != '\n') return {};
    return packet.substr(0, packet.size() - kSealLineSize);
}

std::optional<std::string_view> openSealedPacket(std::string_view packet, std::string_view key) {
    const std::string_view text = sealedText(packet);
    // Empty means no seal line, or a packet that is nothing but one.
    if (text.empty()) return std::nullopt;
    const std::string_view seal = packet.substr(text.size() + kSealMark.size(), 64);
    if (!sameSecretText(seal, hexText(hmacSha256(key, text)))) return std::nullopt;
    return text;
}
