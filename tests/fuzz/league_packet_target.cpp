// The league's readers fed any bytes: a member's standings packet and the hub's table as the
// inbound may hold them (with a seal checked, and sealed first so the fields are reached),
// the board's stored table, the hub's record and the league file. The first byte picks the
// reader. Whatever one reads is within its ranges, writes back to the same bytes, and shows
// no control character in a bulletin or unescaped text in the page.
#include <string>

#include "fuzz/fuzz_target.h"
#include "league/hub_state.h"
#include "league/league_bulletins.h"
#include "league/league_settings.h"
#include "league/packet_seal.h"
#include "league/standings_packet.h"
#include "league/table_packet.h"

namespace {

// Sends the input to one of several league decoders and returns quietly when the decoder refuses
// it. What is accepted is checked for range, then encoded, decoded and encoded again, and the two
// encodings must match; the league settings have no encoder here, so only their rules are checked.
// An accepted table is also rendered as both bulletins and the page. One key and one member seal
// serve for sealing and for reading back, so a packet written here must open again.
const std::string kKey = "fuzzing-league-key-0123";
const FtnAddress kMember{21, 1, 101, 0, ""};
const MemberSeal kSeal{kMember, kKey};

// Answers for any address, so a packet is never refused here for want of a sender's key, whatever
// address its bytes name.
std::optional<std::string> anySendersKey(const FtnAddress&) {
    return kKey;
}

void expectPlayer(const LeaguePlayer& player) {
    fuzzExpect(validLeaguePlayer(player), "a player out of range was read: " + player.name);
}

// Bytes of 128 and above pass. The cast to unsigned matters: where char is signed, such a byte
// would be negative and count as below 32. Only the first offending byte is reported.
void expectShowable(const std::string& text, std::string_view allowed, const char* what) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 32 || u == 127) && allowed.find(c) == std::string_view::npos)
            return fuzzFault(std::string(what) + " shows control character " + std::to_string(u));
    }
}

void checkStandings(std::string_view bytes) {
    const StandingsPacketResult read = decodeStandingsPacket(bytes, anySendersKey);
    // Holds both ways: a packet comes with an empty refusal, and no packet comes with a reason.
    fuzzExpect(read.packet.has_value() == read.refusal.empty(), "a refusal without a reason");
    if (!read.packet) return;
    fuzzExpect(bytes.size() <= kMaxStandingsPacketBytes, "a packet above the limit was read");
    fuzzExpect(read.packet->players.size() <= kMaxStandingsPlayers, "too many players were read");
    for (const LeaguePlayer& player : read.packet->players) expectPlayer(player);
    // The two encodings are compared with each other and not with the input, so bytes that read
    // well but are laid out differently from the encoder's own are no fault.
    const std::string again = encodeStandingsPacket(*read.packet, kKey);
    const StandingsPacketResult reread = decodeStandingsPacket(again, anySendersKey);
    fuzzExpect(reread.packet && encodeStandingsPacket(*reread.packet, kKey) == again,
               "a standings packet does not read back as written");
}

// With sealedWithKey false the decoder is given no seal. Whatever was read is still written sealed
// for the member and read back with that seal, so both kinds of input end in the same sealed round
// trip.
void checkTable(std::string_view bytes, bool sealedWithKey) {
    const LeagueTableResult read =
        decodeLeagueTable(bytes, sealedWithKey ? std::optional(kSeal) : std::nullopt);
    if (!read.table) return;
    for (const TablePlayer& entry : read.table->players) expectPlayer(entry.player);
    for (const LeagueChampion& entry : read.table->hallOfFame) expectPlayer(entry.champion.player);
    const std::string again = encodeLeagueTable(*read.table, {kSeal});
    const LeagueTableResult reread = decodeLeagueTable(again, kSeal);
    fuzzExpect(reread.table && encodeLeagueTable(*reread.table, {kSeal}) == again,
               "a table does not read back as written");
    expectShowable(plainLeagueBulletin(*read.table), "\r\n", "the plain league bulletin");
    expectShowable(ansiLeagueBulletin(*read.table), "\r\n\x1b", "the ANSI league bulletin");
    const std::string page = leaguePage(*read.table);
    expectShowable(page, "\n", "the league page");
    // A name's '<' is always written &lt;, so one left as it is would be markup; and every
    // '&' of the page starts an entity.
    for (const TablePlayer& entry : read.table->players)
        if (entry.player.name.find('<') != std::string::npos)
            fuzzExpect(page.find(entry.player.name) == std::string::npos,
                       "a name unescaped in the page");
    // Each search starts one past the last '&', so the loop moves on even after a fault. Near the
    // end of the page substr gives a shorter piece, which simply matches no entity: a page ending
    // in "&l" is a fault, not a read past the end.
    for (size_t at = page.find('&'); at != std::string::npos; at = page.find('&', at + 1)) {
        const std::string_view rest = std::string_view(page).substr(at);
        bool entity = false;
        for (std::string_view known : {"&amp;", "&lt;", "&gt;", "&quot;", "&#39;", "&ndash;"})
            entity = entity || rest.substr(0, known.size()) == known;
        fuzzExpect(entity, "a bare '&' in the page");
    }
}

void checkHubState(std::string_view text) {
    const HubStateResult read = decodeHubState(text);
    if (!read.state) return;
    for (const BoardMonth& standings : read.state->standings)
        for (const LeaguePlayer& player : standings.players) expectPlayer(player);
    const std::string again = encodeHubState(*read.state);
    const HubStateResult reread = decodeHubState(again);
    fuzzExpect(reread.state && encodeHubState(*reread.state) == again,
               "the hub's record does not read back as written");
}

void checkSettings(std::string_view text) {
    const LeagueSettingsResult read = parseLeagueSettings(text);
    fuzzExpect(read.settings.has_value() == read.error.empty(),
               "settings refused without a reason");
    if (!read.settings) return;
    // The role decides what the top-level key must be: empty on the hub, at least 16 characters
    // otherwise. Keys in the member list need 16 in either role.
    const bool hub = read.settings->role == LeagueRole::Hub;
    fuzzExpect(hub ? read.settings->key.empty() : read.settings->key.size() >= 16,
               "a short key was taken, or a shared one on the hub");
    for (const LeagueMember& member : read.settings->members)
        fuzzExpect(member.key.size() >= 16, "a member without a key of its own");
    fuzzExpect(!read.settings->outbound.empty() && !read.settings->inbound.empty(),
               "no spool folders");
    fuzzExpect(read.settings->role == LeagueRole::Hub ||
                   !sameFtnSystem(read.settings->hub, read.settings->address),
               "a member that is its own hub");
}

}  // namespace

void fuzzLeaguePacket(std::string_view input) {
    // The count must match the cases below, with default standing for 5. A first byte of 8 gives 8
    // % 6 = 2, the sealed table; an empty input gives case 0 with nothing to read.
    const auto [variant, rest] = fuzzChoose(input, 6);
    switch (variant) {
        case 0:
            return checkStandings(rest);
        case 1:
            return checkStandings(sealPacket(rest, kKey));
        case 2:
            return checkTable(sealForMembers(rest, {kSeal}), true);
        case 3:
            return checkTable(rest, false);
        case 4:
            return checkHubState(rest);
        default:
            return checkSettings(rest);
    }
}
