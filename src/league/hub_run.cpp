/*
 * Runs the hub's part of the league in one pass. The record is read into a HubState, the hub's own
 * standings and then the members' packets are merged into it through takeStandings, months are
 * closed, and a LeagueTable is built from the result. That table is compared with the stored one;
 * a changed table gets a new sequence and goes out to the members. The steps in runHub depend on
 * their order: the record is on disk before the inbound packets are removed, and the bulletins
 * come last because they read the stored table.
 */
#include "league/hub_run.h"

#include <algorithm>

#include "league/board_standings.h"
#include "league/league_bulletins.h"
#include "league/league_files.h"
#include "league/league_log.h"
#include "league/league_ranking.h"
#include "league/league_sequence.h"
#include "league/mailer_inbound.h"
#include "league/mailer_outbound.h"
#include "league/packet_names.h"
#include "league/packet_seal.h"
#include "platform/runtime_error.h"

namespace {

// The hub's own address counts as listed even when the member list leaves it out, so dropUnlisted
// keeps the hub's standings. standingsRefusal excludes that address separately.
bool listedBoard(const LeagueSettings& settings, const FtnAddress& board) {
    if (sameFtnSystem(board, settings.address)) return true;
    return std::any_of(settings.members.begin(), settings.members.end(),
                       [&](const FtnAddress& member) { return sameFtnSystem(member, board); });
}

// Order counts: the same players in another order compare as different, and so do lists of unequal
// length, since std::equal is given both ends.
bool samePlayers(const std::vector<LeaguePlayer>& a, const std::vector<LeaguePlayer>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const LeaguePlayer& x, const LeaguePlayer& y) {
                          return x.name == y.name && x.score == y.score &&
                                 x.gameSets == y.gameSets && x.lastPlayDate == y.lastPlayDate;
                      });
}

// The hub's own board, taken like a member's packet when its standings changed.
void takeOwnStandings(HubState& state, const LeagueSettings& settings, const LocalTime& now) {
    const BoardStandings own = readBoardStandings(now);
    const HubBoard* board = findBoard(state, settings.address);
    // Unchanged standings return here, before a packet is made, so they use up no sequence number.
    // A new board name in the settings counts as a change too, though the players are the same.
    for (const BoardMonth& standings : state.standings)
        if (board && board->name == settings.board &&
            sameFtnSystem(standings.board, settings.address) && standings.month == own.month &&
            samePlayers(standings.players, own.players))
            return;
    // From here the hub's list takes the same path as a member's. Its sequence is counted on from
    // the last one taken, or from 0 on the first run, because takeStandings refuses a number that
    // is not above the last.
    StandingsPacket packet;
    packet.header = {"standings", settings.league, settings.address, own.month,
                     nextSequence(board ? board->lastSequence : 0, now)};
    packet.board = settings.board;
    packet.players = own.players;
    takeStandings(state, packet, monthOf(now));
}

// Why a member's packet is refused before its sequence and month are looked at, or "".
std::string standingsRefusal(const LeagueSettings& settings, const StandingsPacketResult& result) {
    // Comes first because without a decoded packet there is no header to check.
    if (!result.packet) return result.refusal;
    const PacketHeader& header = result.packet->header;
    if (header.league != settings.league) return "a packet of another league";
    // A packet bearing the hub's own address is refused as well: the hub's standings enter through
    // takeOwnStandings.
    if (!listedBoard(settings, header.from) || sameFtnSystem(header.from, settings.address))
        return "board " + ftnAddressText(header.from) + " is not a member";
    return "";
}

// Keeps the file name beside the decoded packet, because takeStandings may still refuse it and the
// log line names the file.
struct Arrival {
    std::string name;
    StandingsPacket packet;
};

// Works in two passes: the first decodes and checks the packets one by one, the second takes the
// accepted ones in sorted order. A refused packet is logged and skipped, and the rest go on.
void takeMembersStandings(HubState& state, const LeagueSettings& settings,
                          const std::vector<InboundPacket>& packets, const LocalTime& now) {
    std::vector<Arrival> arrivals;
    for (const InboundPacket& packet : packets) {
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the
        // name. For "in/a.pkt" rfind gives 2 and the name starts at 3.
        const std::string name = packet.path.substr(packet.path.rfind('/') + 1);
        if (!packet.bytes) {
            leagueLog(now, "refused " + name + ": too large");
            continue;
        }
        StandingsPacketResult result = decodeStandingsPacket(*packet.bytes, settings.key);
        const std::string refusal = standingsRefusal(settings, result);
        if (!refusal.empty()) {
            leagueLog(now, "refused " + name + ": " + refusal);
            continue;
        }
        arrivals.push_back({name, std::move(*result.packet)});
    }
    // Each board's packets in the order it sent them, whatever order they came in.
    std::stable_sort(arrivals.begin(), arrivals.end(), [](const Arrival& a, const Arrival& b) {
        if (!sameFtnSystem(a.packet.header.from, b.packet.header.from))
            return addressBefore(a.packet.header.from, b.packet.header.from);
        // Were sequence 7 taken before 5, takeStandings would refuse 5 as older, even if it held
        // the other month's list. Of two packets with equal numbers the one read first is taken
        // and the second refused as a duplicate.
        return a.packet.header.sequence < b.packet.header.sequence;
    });
    for (const Arrival& arrival : arrivals) {
        const std::string refusal = takeStandings(state, arrival.packet, monthOf(now));
        if (!refusal.empty()) leagueLog(now, "refused " + arrival.name + ": " + refusal);
    }
}

// A board taken off the member list leaves the table.
void dropUnlisted(HubState& state, const LeagueSettings& settings) {
    // Runs before closeMonths, so standings dropped here cannot supply the champion of a month
    // closed in this run.
    auto& standings = state.standings;
    standings.erase(
        std::remove_if(standings.begin(), standings.end(),
                       [&](const BoardMonth& m) { return !listedBoard(settings, m.board); }),
        standings.end());
}

// The table's text without its sequence, to tell whether anything changed.
std::string tableContent(LeagueTable table) {
    // The table is a copy, so the caller's keeps its real sequence. Giving both sides of the
    // comparison the same number keeps a mere difference in sequence from counting as a change.
    table.header.sequence = 1;
    return std::string(sealedText(encodeLeagueTable(table, "")));
}

// A failure for one member is logged and the loop goes on to the next, but it clears allSent,
// which keeps the table from being stored.
void sendTable(const LeagueSettings& settings, const std::string& sealed, uint64_t sequence,
               const LocalTime& now) {
    bool allSent = true;
    std::string first;  // every member's copy a name of the first one's where it can be
    for (const FtnAddress& member : settings.members) {
        try {
            const std::string file = handToMailer(
                settings, member, tableFileName(settings.league, member, sequence), sealed, first);
            if (first.empty()) first = file;
        } catch (const RuntimeError& error) {
            leagueLog(now, "the table to " + ftnAddressText(member) + " not sent: " + error.detail);
            allSent = false;
        }
    }
    try {
        // Done once after the loop rather than after each copy. A failure here counts like a
        // failed send.
        syncOutboundFolders(settings, settings.members);
    } catch (const RuntimeError& error) {
        leagueLog(now, "the table's copies not synced: " + error.detail);
        allSent = false;
    }
    // Kept only once every member has it: otherwise the next run finds it changed and sends it
    // again.
    if (allSent) writeStoredTable(sealed);
    leagueLog(now, "sent the league table of " + std::to_string(settings.members.size()) +
                       " members, sequence " + std::to_string(sequence));
}

}  // namespace

LeagueTable leagueTableOf(const HubState& state, const LeagueSettings& settings,
                          const LeagueMonth& now) {
    LeagueTable table;
    table.header = {"table", settings.league, settings.address, now, state.tableSequence};
    for (const HubBoard& board : state.boards)
        if (!board.name.empty()) table.boards.push_back({board.address, board.name});
    table.players = rankMonth(state.standings, now);
    // Keeps the front of the ranking: with 40 ranked players and a tableSize of 25, the last 15
    // are cut.
    if (table.players.size() > static_cast<size_t>(settings.tableSize))
        table.players.resize(static_cast<size_t>(settings.tableSize));
    table.hallOfFame = state.hallOfFame;
    return table;
}

void runHub(const LeagueSettings& settings, const LocalTime& now) {
    HubState state = readHubState();
    const LeagueMonth month = monthOf(now);
    takeOwnStandings(state, settings, now);
    const std::vector<InboundPacket> packets =
        readInboundPackets(settings.inbound, settings.league, kMaxStandingsPacketBytes);
    takeMembersStandings(state, settings, packets, now);
    dropUnlisted(state, settings);
    closeMonths(state, month);
    LeagueTable table = leagueTableOf(state, settings, month);
    const std::optional<LeagueTable> stored = readStoredTable();
    // A stored table that is absent or cannot be decoded counts as changed, so a new one is sent.
    const bool changed = !stored || tableContent(*stored) != tableContent(table);
    if (changed)
        state.tableSequence = table.header.sequence = nextSequence(state.tableSequence, now);
    // Written before the packets are removed: a run stopped in between finds them again and
    // refuses them as duplicates, while the other order could lose standings. It also records the
    // table's sequence before the first copy goes out, so a failed send is followed by a newer
    // number.
    writeHubState(state);
    for (const InboundPacket& packet : packets) removeInboundPacket(packet);
    if (changed)
        sendTable(settings, encodeLeagueTable(table, settings.key), table.header.sequence, now);
    // Reads the stored table, not the one built above, so after a failed send the bulletins still
    // show the table stored before.
    writeLeagueBulletins(settings, now);
}
