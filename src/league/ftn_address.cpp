/*
 * Reads and writes FTN addresses, compares them, and derives outbound paths from them. The parser
 * consumes a view from the front: each helper removes what it accepted, and text left at the end
 * makes the address invalid. The flow file and busy flag share one folder and base name, so they
 * end up side by side.
 */
#include "league/ftn_address.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <tuple>

namespace {

// A decimal number of 1-5 digits from the start of `text`, within [low, high]; the text
// after it is left in `text`.
std::optional<int> takeNumber(std::string_view& text, int low, int high) {
    // Counting goes on to a sixth digit so that a longer number is refused whole, not split after
    // five.
    size_t digits = 0;
    while (digits < text.size() && digits < 6 &&
           std::isdigit(static_cast<unsigned char>(text[digits])))
        ++digits;
    if (digits == 0 || digits > 5) return std::nullopt;
    int value = 0;
    // At most five digits, 99999 at the highest, fit an int, so the conversion cannot overflow.
    std::from_chars(text.data(), text.data() + digits, value);
    // A number out of range leaves the text unchanged, because the digits are removed after this
    // test.
    if (value < low || value > high) return std::nullopt;
    text.remove_prefix(digits);
    return value;
}

// A missing mark leaves the text as it is, which lets the parser try the optional "." and "@" in
// turn.
bool takeMark(std::string_view& text, char mark) {
    if (text.empty() || text.front() != mark) return false;
    text.remove_prefix(1);
    return true;
}

std::optional<std::string> domainOf(std::string_view text) {
    if (text.empty() || text.size() > 8) return std::nullopt;
    std::string domain;
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
        // Lower case here is what lets sameFtnSystem compare domains with a plain ==.
        domain.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return domain;
}

// The width is a minimum filled with zeros: hex(21, 3) gives "015" and hex(101, 4) gives "0065".
std::string hex(int value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", digits, static_cast<unsigned>(value));
    return text;
}

}  // namespace

std::optional<FtnAddress> parseFtnAddress(std::string_view text) {
    FtnAddress address;
    const auto zone = takeNumber(text, 1, 4095);
    if (!zone || !takeMark(text, ':')) return std::nullopt;
    const auto net = takeNumber(text, 0, 65535);
    if (!net || !takeMark(text, '/')) return std::nullopt;
    const auto node = takeNumber(text, 0, 65535);
    if (!node) return std::nullopt;
    address.zone = *zone;
    address.net = *net;
    address.node = *node;
    if (takeMark(text, '.')) {
        const auto point = takeNumber(text, 0, 65535);
        if (!point) return std::nullopt;
        address.point = *point;
    }
    if (takeMark(text, '@')) {
        const auto domain = domainOf(text);
        if (!domain) return std::nullopt;
        address.domain = *domain;
        text = {};
    }
    if (!text.empty()) return std::nullopt;
    return address;
}

std::string ftnAddressText(const FtnAddress& address) {
    std::string text = std::to_string(address.zone) + ":" + std::to_string(address.net) + "/" +
                       std::to_string(address.node);
    if (address.point != 0) text += "." + std::to_string(address.point);
    if (!address.domain.empty()) text += "@" + address.domain;
    return text;
}

// An empty domain matches any other, so equality does not carry over: an address without a domain
// can match two whose domains differ. Do not use it as a key for sorted or hashed containers.
bool sameFtnSystem(const FtnAddress& a, const FtnAddress& b) {
    const bool domainsAgree = a.domain.empty() || b.domain.empty() || a.domain == b.domain;
    return a.zone == b.zone && a.net == b.net && a.node == b.node && a.point == b.point &&
           domainsAgree;
}

// The domain takes no part, so addresses that differ in it alone rank as equal.
bool addressBefore(const FtnAddress& a, const FtnAddress& b) {
    return std::tie(a.zone, a.net, a.node, a.point) < std::tie(b.zone, b.net, b.node, b.point);
}

std::string ftnFileTag(const FtnAddress& address) {
    return std::to_string(address.zone) + "." + std::to_string(address.net) + "." +
           std::to_string(address.node) + "." + std::to_string(address.point);
}

// With folder "outbound" and default zone 1, 21:1/101.2 gives "outbound.015/00010065.pnt";
// 21:1/101 gives "outbound.015".
std::string flowFolder(const std::string& outbound, int defaultZone, const FtnAddress& address) {
    std::string folder = outbound;
    if (address.zone != defaultZone) folder += "." + hex(address.zone, 3);
    if (address.point != 0) folder += "/" + hex(address.net, 4) + hex(address.node, 4) + ".pnt";
    return folder;
}

namespace {

// A point's file is named by the point alone, since its folder already holds net and node: point 2
// gives "00000002", while 1/101 without a point gives "00010065".
std::string flowBaseName(const FtnAddress& address) {
    if (address.point != 0) return hex(address.point, 8);
    return hex(address.net, 4) + hex(address.node, 4);
}

}  // namespace

std::string flowFilePath(const std::string& outbound, int defaultZone, const FtnAddress& address) {
    return flowFolder(outbound, defaultZone, address) + "/" + flowBaseName(address) + ".flo";
}

std::string busyFlagPath(const std::string& outbound, int defaultZone, const FtnAddress& address) {
    return flowFolder(outbound, defaultZone, address) + "/" + flowBaseName(address) + ".bsy";
}
