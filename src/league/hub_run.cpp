/*
 * Performs one run of the league's hub. The stored state takes in the hub's own standings first,
 * then those from the members' packets; boards no longer listed are dropped, months are closed and
 * a table is ranked from what remains. The table goes out only when its content differs from the
 * stored one. The new state is written before the packets are removed and before the table is
 * sent, so a run that stops halfway has not lost what it took in.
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
#include "platform/runtime_error.h"

namespace {

// The hub's own address counts as listed even when it is not among the members; otherwise
// dropUnlisted would remove the hub's own standings.
bool listedBoard(const LeagueSettings& settings, const FtnAddress& board) {
    return sameFtnSystem(board, settings.address) || findMember(settings, board) != nullptr;
}

void logTaken(FileOperations& disk, const StandingsPacket& packet, const LocalTime& now) {
    const PacketHeader& header = packet.header;
    leagueLog(disk, now,
              "took the standings of " + monthText(header.month) + " from " + packet.board + " " +
                  ftnAddressText(header.from) + " (" + playerCountText(packet.players.size()) +
                  ", sequence " + std::to_string(header.sequence) + ")");
}

// Order counts, and lists of different lengths are unequal because both ends are given to
// std::equal.
bool samePlayers(const std::vector<LeaguePlayer>& a, const std::vector<LeaguePlayer>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const LeaguePlayer& x, const LeaguePlayer& y) {
                          return x.name == y.name && x.score == y.score &&
                                 x.gameSets == y.gameSets && x.lastPlayDate == y.lastPlayDate;
                      });
}

// The hub's own board, taken like a member's packet when its standings changed.
void takeOwnStandings(FileOperations& disk, HubState& state, const LeagueSettings& settings,
                      const LocalTime& now) {
    // The standings are left alone only when board name, address, month and players all match what
    // is stored. A renamed board therefore makes a new packet even with the same players, and so
    // does a hub not yet in the state.
    const BoardStandings own = readBoardStandings(disk, now);
    const HubBoard* board = findBoard(state, settings.address);
    for (const BoardMonth& standings : state.standings)
        if (board && board->name == settings.board &&
            sameFtnSystem(standings.board, settings.address) && standings.month == own.month &&
            samePlayers(standings.players, own.players))
            return;
    StandingsPacket packet;
    packet.header = {"standings", settings.league, settings.address, own.month,
                     nextSequence(board ? board->lastSequence : 0, now)};
    packet.board = settings.board;
    packet.players = own.players;
    // An empty text from takeStandings means the packet was taken; otherwise it holds the reason
    // for refusal.
    if (takeStandings(state, packet, monthOf(now)).empty()) logTaken(disk, packet, now);
}

// Why a member's packet is refused before its month and its place after the board's last
// are looked at, or "".
std::string standingsRefusal(const LeagueSettings& settings, const StandingsPacketResult& result,
                             const LocalTime& now) {
    // This test must come first, since the header can be read only when decoding gave a packet.
    if (!result.packet) return result.refusal;
    const PacketHeader& header = result.packet->header;
    if (header.league != settings.league) return "a packet of another league";
    if (sequenceTooFarAhead(header.sequence, now))
        return "sequence " + std::to_string(header.sequence) +
               " is more than a day ahead of this hub's clock (" +
               std::to_string(secondsSince1970(now)) + ")";
    return "";
}

// No value means the sender is not a member, which is how the decoder learns that it has no key
// for that address.
std::optional<std::string> memberKey(const LeagueSettings& settings, const FtnAddress& board) {
    const LeagueMember* member = findMember(settings, board);
    if (!member) return std::nullopt;
    return member->key;
}

// A decoded packet waiting for its turn, with its file name kept for the log should it be refused
// later.
struct Arrival {
    std::string name;
    StandingsPacket packet;
};

// Works in three passes: decode and check every packet, sort those that pass, then offer them to
// the state. A refused packet is logged and does not hold up the others.
void takeMembersStandings(FileOperations& disk, HubState& state, const LeagueSettings& settings,
                          const std::vector<InboundPacket>& packets, const LocalTime& now) {
    std::vector<Arrival> arrivals;
    for (const InboundPacket& packet : packets) {
        // With no slash in the path, rfind returns npos and adding 1 wraps to 0, so the whole path
        // is the name.
        const std::string name = packet.path.substr(packet.path.rfind('/') + 1);
        if (!packet.bytes) {
            leagueLog(disk, now, "refused " + name + ": too large");
            continue;
        }
        StandingsPacketResult result = decodeStandingsPacket(
            *packet.bytes,
            [&settings](const FtnAddress& from) { return memberKey(settings, from); });
        const std::string refusal = standingsRefusal(settings, result, now);
        if (!refusal.empty()) {
            leagueLog(disk, now, "refused " + name + ": " + refusal);
            continue;
        }
        // An empty refusal guarantees that the result holds a packet, so it can be moved out here.
        arrivals.push_back({name, std::move(*result.packet)});
    }
    // Each board's packets in the order it sent them, whatever order they came in.
    std::stable_sort(arrivals.begin(), arrivals.end(), [](const Arrival& a, const Arrival& b) {
        // Sorts by sender, then by sequence: 7 and 5 from 21:1/101 and 6 from 21:1/102 are taken
        // as 5, 7, 6. Equal sequences from one board keep the order they were read in.
        if (!sameFtnSystem(a.packet.header.from, b.packet.header.from))
            return addressBefore(a.packet.header.from, b.packet.header.from);
        return a.packet.header.sequence < b.packet.header.sequence;
    });
    for (const Arrival& arrival : arrivals) {
        const std::string refusal = takeStandings(state, arrival.packet, monthOf(now));
        if (refusal.empty()) {
            logTaken(disk, arrival.packet, now);
        } else {
            leagueLog(disk, now, "refused " + arrival.name + ": " + refusal);
        }
    }
}

// A board taken off the member list leaves the table.
void dropUnlisted(HubState& state, const LeagueSettings& settings) {
    auto& standings = state.standings;
    standings.erase(
        std::remove_if(standings.begin(), standings.end(),
                       [&](const BoardMonth& m) { return !listedBoard(settings, m.board); }),
        standings.end());
}

// The table's text without its sequence, to tell whether anything changed.
std::string tableContent(LeagueTable table) {
    // The table is passed by value, so only this copy gets the fixed number. Without it, two
    // tables with the same content but different sequences would look changed.
    table.header.sequence = 1;
    return leagueTableText(table);
}

// One file sealed for every member, each seal under that member's key: no member can make a
// table another takes.
void sendTable(FileOperations& disk, const LeagueSettings& settings, const LeagueTable& table,
               const LocalTime& now) {
    const uint64_t sequence = table.header.sequence;
    std::vector<MemberSeal> seals;
    for (const LeagueMember& member : settings.members)
        seals.push_back({member.address, member.key});
    const std::string sealed = encodeLeagueTable(table, seals);
    bool allSent = true;
    std::string first;  // every member's copy a name of the first one's where it can be
    for (const LeagueMember& member : settings.members) {
        // Each member has its own try, so a failure for one is logged and the rest still get the
        // table.
        try {
            const std::string file = handToMailer(
                disk, settings, member.address,
                tableFileName(settings.league, member.address, sequence), sealed, first);
            // The first file handed over successfully becomes the source for the later copies;
            // until then the name passed on is empty.
            if (first.empty()) first = file;
        } catch (const RuntimeError& error) {
            leagueLog(
                disk, now,
                "the table to " + ftnAddressText(member.address) + " not sent: " + error.detail);
            allSent = false;
        }
    }
    try {
        syncOutboundFolders(disk, settings, memberAddresses(settings));
    } catch (const RuntimeError& error) {
        leagueLog(disk, now, "the table's copies not synced: " + error.detail);
        allSent = false;
    }
    // Kept only once every member has it: otherwise the next run finds it changed and sends it
    // again.
    if (allSent) writeStoredTable(disk, sealed);
    leagueLog(disk, now,
              "sent the league table of " + std::to_string(settings.members.size()) +
                  " members, sequence " + std::to_string(sequence));
}

}  // namespace

LeagueTable leagueTableOf(const HubState& state, const LeagueSettings& settings,
                          const LeagueMonth& now) {
    LeagueTable table;
    table.header = {"table", settings.league, settings.address, now, state.tableSequence};
    // A board without a name is left out of the table's list of boards.
    for (const HubBoard& board : state.boards)
        if (!board.name.empty()) table.boards.push_back({board.address, board.name});
    table.players = rankMonth(state.standings, now);
    // Cut only after ranking, so the places at the top are the ones that stay.
    if (table.players.size() > static_cast<size_t>(settings.tableSize))
        table.players.resize(static_cast<size_t>(settings.tableSize));
    table.hallOfFame = state.hallOfFame;
    return table;
}

// The order of the steps matters: unlisted boards leave before months are closed and the table is
// ranked, so their standings count in neither.
void runHub(FileOperations& disk, const LeagueSettings& settings, const LocalTime& now) {
    HubState state = readHubState(disk);
    const LeagueMonth month = monthOf(now);
    takeOwnStandings(disk, state, settings, now);
    const std::vector<InboundPacket> packets =
        readInboundPackets(disk, settings.inbound, settings.league, kMaxStandingsPacketBytes);
    takeMembersStandings(disk, state, settings, packets, now);
    dropUnlisted(state, settings);
    closeMonths(state, month);
    LeagueTable table = leagueTableOf(state, settings, month);
    const std::optional<LeagueTable> stored = readStoredTable(disk);
    // With no stored table the new one counts as changed, so a first run sends it. The same
    // happens after a run in which some member's copy failed, since that table was not stored.
    const bool changed = !stored || tableContent(*stored) != tableContent(table);
    // State and table get the same new number, and the state is written before the table goes out,
    // so the next run continues from a number already used.
    if (changed)
        state.tableSequence = table.header.sequence = nextSequence(state.tableSequence, now);
    writeHubState(disk, state);
    // Refused packets are removed as well as taken ones; each has been dealt with and logged, and
    // would otherwise be read again on the next run.
    for (const InboundPacket& packet : packets) removeInboundPacket(disk, packet);
    if (changed) sendTable(disk, settings, table, now);
    writeLeagueBulletins(disk, settings, now);
}
