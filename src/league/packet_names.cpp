/*
 * Builds the names of packet files and recognises them again. Both directions go through prefix,
 * so a change there alters what is written and what is accepted alike.
 */
#include "league/packet_names.h"

#include "league/hmac.h"
#include "platform/text.h"

namespace {

constexpr std::string_view kExtension = ".lxl";

std::string prefix(std::string_view league) {
    return "lx-" + leagueTag(league) + "-";
}

}  // namespace

std::string leagueTag(std::string_view league) {
    return hexText(sha256(league)).substr(0, 8);
}

std::string standingsFileName(std::string_view league, const FtnAddress& from, uint64_t sequence) {
    return prefix(league) + "s-" + ftnFileTag(from) + "-" + std::to_string(sequence) +
           std::string(kExtension);
}

std::string tableFileName(std::string_view league, const FtnAddress& to, uint64_t sequence) {
    return prefix(league) + "t-" + ftnFileTag(to) + "-" + std::to_string(sequence) +
           std::string(kExtension);
}

// In any letter case: some mailers store what they receive in capitals.
bool isLeaguePacketName(std::string_view league, std::string_view fileName) {
    const std::string start = prefix(league);
    const std::string name = lowerCase(fileName);
    // The prefix has 12 characters and the extension 4, so a name needs at least 17, and the two
    // parts cannot overlap. The letter for the kind is not looked at: standings and tables both
    // match.
    return name.size() > start.size() + kExtension.size() &&
           name.substr(0, start.size()) == start &&
           name.substr(name.size() - kExtension.size()) == kExtension;
}
