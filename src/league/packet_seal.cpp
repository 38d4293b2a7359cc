/*
 * Adds and checks the keyed digests that end a league packet, in two forms: one seal line for a
 * packet read by one party, or a run of lines that each name a member. Sealing digests the text
 * alone and appends the result. Opening works backwards: it finds where the seal lines start,
 * takes what stands before them as the text, and digests that again to compare. The returned views
 * point into the caller's packet, so its bytes must outlive them.
 */
#include "league/packet_seal.h"

#include "league/hmac.h"

namespace {

constexpr std::string_view kSealMark = "mac ";
constexpr size_t kDigestDigits = 64;
// The mark, the digits and the line end: 4 + 64 + 1 = 69 bytes. The fixed size lets sealedText
// find the seal by counting back from the end.
constexpr size_t kSealLineSize = 4 + kDigestDigits + 1;

std::string sealOf(std::string_view text, std::string_view key) {
    return hexText(hmacSha256(key, text));
}

bool lowerHex(std::string_view text) {
    if (text.size() != kDigestDigits) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Where the seal lines the packet ends in start; npos when it ends in none or in a line
// without its line end.
size_t memberSealsStart(std::string_view packet) {
    // With a line end as the last byte, the find in the loop below always succeeds, and the loop
    // stops exactly at the packet's size.
    if (packet.empty() || packet.back() != '\n') return std::string_view::npos;
    size_t start = std::string_view::npos;
    for (size_t line = 0; line < packet.size(); line = packet.find('\n', line) + 1) {
        const bool seal = packet.substr(line, kSealMark.size()) == kSealMark;
        // A line of another kind resets the start, so just the unbroken run of seal lines at the
        // end counts. With lines text, mac, text, mac, mac, the start is that of the fourth line.
        if (!seal) start = std::string_view::npos;
        if (seal && start == std::string_view::npos) start = line;
    }
    return start;
}

// "21:1/101 3f1c..." split into its address and seal; false for a line not so made.
bool readMemberSeal(std::string_view line, FtnAddress& member, std::string_view& seal) {
    const size_t blank = line.find(' ');
    // A single seal line, "mac 3f1c...", has no second blank and fails here, which keeps the two
    // forms apart.
    if (blank == std::string_view::npos) return false;
    const auto address = parseFtnAddress(line.substr(0, blank));
    seal = line.substr(blank + 1);
    if (!address || !lowerHex(seal)) return false;
    member = *address;
    return true;
}

}  // namespace

std::string sealPacket(std::string_view text, std::string_view key) {
    std::string packet(text);
    packet += kSealMark;
    packet += sealOf(text, key);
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
    if (text.empty()) return std::nullopt;
    const std::string_view seal = packet.substr(text.size() + kSealMark.size(), kDigestDigits);
    if (!sameSecretText(seal, sealOf(text, key))) return std::nullopt;
    return text;
}

std::string sealForMembers(std::string_view text, const std::vector<MemberSeal>& seals) {
    std::string packet(text);
    // Each digest covers the text and none of the other seal lines, so their number and order
    // change no member's seal.
    for (const MemberSeal& seal : seals)
        packet += std::string(kSealMark) + ftnAddressText(seal.member) + " " +
                  sealOf(text, seal.key) + "\n";
    return packet;
}

std::string_view textUnderMemberSeals(std::string_view packet) {
    const size_t start = memberSealsStart(packet);
    if (start == std::string_view::npos) return {};
    std::string_view seals = packet.substr(start);
    while (!seals.empty()) {
        const size_t end = seals.find('\n');
        FtnAddress member;
        std::string_view seal;
        if (!readMemberSeal(seals.substr(kSealMark.size(), end - kSealMark.size()), member, seal))
            return {};
        seals.remove_prefix(end + 1);
    }
    return packet.substr(0, start);
}

std::optional<std::string_view> openSealedFor(std::string_view packet, const FtnAddress& member,
                                              std::string_view key) {
    const std::string_view text = textUnderMemberSeals(packet);
    if (text.empty()) return std::nullopt;
    std::string_view seals = packet.substr(text.size());
    while (!seals.empty()) {
        const size_t end = seals.find('\n');
        FtnAddress sealed;
        std::string_view seal;
        // The result needs no check: textUnderMemberSeals has already read every one of these
        // lines successfully.
        readMemberSeal(seals.substr(kSealMark.size(), end - kSealMark.size()), sealed, seal);
        // The first line for the member decides; a later one for the same address is not tried.
        if (sameFtnSystem(sealed, member))
            return sameSecretText(seal, sealOf(text, key)) ? std::optional(text) : std::nullopt;
        seals.remove_prefix(end + 1);
    }
    return std::nullopt;
}
