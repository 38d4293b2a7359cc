/*
 * Carries out a member board's league run: its standings go to the hub first, then tables from the
 * inbound are checked and the newest is stored, and the bulletins are written last. The steps
 * share the files on disk and one time, passed in by the caller. A RuntimeError from one step ends
 * the run, so the later ones wait for another run.
 */
#include "league/member_run.h"

#include <algorithm>

#include "league/board_standings.h"
#include "league/league_bulletins.h"
#include "league/league_files.h"
#include "league/league_log.h"
#include "league/league_sequence.h"
#include "league/mailer_inbound.h"
#include "league/mailer_outbound.h"
#include "league/packet_names.h"
#include "league/standings_packet.h"

namespace {

void sendStandings(FileOperations& disk, const LeagueSettings& settings, const LocalTime& now) {
    const uint64_t last = readSentSequence(disk);
    const uint64_t sequence = nextStandingsSequence(last, now);
    // Happens only when nextStandingsSequence dropped the stored number and began again from the
    // clock; otherwise the new number is above the last.
    if (sequence <= last)
        leagueLog(disk, now,
                  "the last standings sent (sequence " + std::to_string(last) +
                      ") are more than a day ahead of this board's clock: the sequence goes "
                      "on from the clock");
    // Recorded first: a crash after this never sends the same number twice.
    writeSentSequence(disk, sequence);
    // Read after the number is recorded, so a failure here or in the handover uses the number up.
    // The gap does no harm, as the next run counts on from it.
    const BoardStandings own = readBoardStandings(disk, now);
    StandingsPacket packet;
    packet.header = {"standings", settings.league, settings.address, own.month, sequence};
    packet.board = settings.board;
    packet.players = own.players;
    handToMailer(disk, settings, settings.hub,
                 standingsFileName(settings.league, settings.address, sequence),
                 encodeStandingsPacket(packet, settings.key));
    leagueLog(disk, now,
              "sent the standings of " + monthText(own.month) + " to " +
                  ftnAddressText(settings.hub) + " (" + playerCountText(own.players.size()) +
                  ", sequence " + std::to_string(sequence) + ")");
}

// Why a table packet is refused, or "".
std::string tableRefusal(const LeagueSettings& settings, const LeagueTableResult& result,
                         const LocalTime& now, uint64_t lastSequence) {
    // Must come first, since the checks below read the header of a decoded table. They run from
    // league to sender, month and sequence, and the first that fails gives the logged reason.
    if (!result.table) return result.refusal;
    const PacketHeader& header = result.table->header;
    if (header.league != settings.league) return "a packet of another league";
    if (!sameFtnSystem(header.from, settings.hub))
        return "not from the hub " + ftnAddressText(settings.hub);
    const LeagueMonth month = monthOf(now);
    // The last month is still taken, so a table sent just before the month turned is not lost: in
    // March, one for February passes and one for January does not.
    if (header.month != month && header.month != previousMonth(month))
        return "month " + monthText(header.month) + " is neither this month nor the last";
    if (header.sequence <= lastSequence)
        return (header.sequence == lastSequence ? "duplicate sequence " : "older sequence ") +
               std::to_string(header.sequence);
    return "";
}

struct TakenTable {
    uint64_t sequence = 0;
    std::string bytes;
};

void takeTables(FileOperations& disk, const LeagueSettings& settings, const LocalTime& now) {
    const std::optional<LeagueTable> stored = readStoredTable(disk);
    std::vector<InboundPacket> packets =
        readInboundPackets(disk, settings.inbound, settings.league, kMaxTablePacketBytes);
    std::vector<TakenTable> taken;
    // Stays fixed during the loop, so each packet is compared with the stored table and not with
    // others of this batch. With 7 stored, packets 9 and 8 are both taken and 9 is kept. Without a
    // stored table it is 0, which refuses a packet numbered 0.
    const uint64_t lastSequence = stored ? stored->header.sequence : 0;
    for (const InboundPacket& packet : packets) {
        const std::string name = packet.path.substr(packet.path.rfind('/') + 1);
        if (!packet.bytes) {
            leagueLog(disk, now, "refused " + name + ": too large");
            continue;
        }
        const LeagueTableResult result =
            decodeLeagueTable(*packet.bytes, MemberSeal{settings.address, settings.key});
        const std::string refusal = tableRefusal(settings, result, now, lastSequence);
        if (!refusal.empty()) {
            leagueLog(disk, now, "refused " + name + ": " + refusal);
            continue;
        }
        taken.push_back({result.table->header.sequence, *packet.bytes});
    }
    if (!taken.empty()) {
        const auto newest = std::max_element(
            taken.begin(), taken.end(),
            [](const TakenTable& a, const TakenTable& b) { return a.sequence < b.sequence; });
        writeStoredTable(disk, newest->bytes);
        leagueLog(disk, now, "took the league table, sequence " + std::to_string(newest->sequence));
    }
    // Comes after the table is written: a crash in between leaves the packets in place, and the
    // next run refuses the stored one as a duplicate and removes it. Refused packets go too, or
    // they would be logged again on each run.
    for (const InboundPacket& packet : packets) removeInboundPacket(disk, packet);
}

}  // namespace

void runMember(FileOperations& disk, const LeagueSettings& settings, const LocalTime& now) {
    sendStandings(disk, settings, now);
    takeTables(disk, settings, now);
    writeLeagueBulletins(disk, settings, now);
}
