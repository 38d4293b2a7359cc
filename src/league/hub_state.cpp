/*
 * Turns the hub's record into text and back, and changes it in memory; reading and writing the
 * file is left to the callers. Decoding passes one PacketReader from line to line, and a fault
 * recorded in it refuses the whole text, so a caller gets a complete state or none. takeStandings
 * stores what boards send, and closeMonths draws the champions from it, so packets have to be
 * taken before the months are closed. closeMonths also sets the order in which encodeHubState
 * writes the record.
 */
#include "league/hub_state.h"

#include <algorithm>

namespace {

constexpr std::string_view kHubStateMagic = "LEXIDIE LEAGUE HUB 1";

// The name goes last because it may hold spaces: readChampionLine takes the other fields word by
// word and leaves the rest of the line as the name. The two must change together.
std::string championText(const LeagueChampion& entry) {
    return "champion " + monthText(entry.month) + " " + playerFieldsText(entry.champion.player) +
           " " + ftnAddressText(entry.champion.board) + " " + entry.champion.player.name + "\n";
}

void readBoardLine(PacketReader& reader, HubState& state) {
    auto rest = takeLine(reader, "board");
    if (!rest) return;
    const auto address = takeAddress(reader, *rest);
    // Each step runs only if the one before gave a value, so a single check at the end catches a
    // failure in any of them. "21:1/101 1766300000 Example BBS" loses its address, then its
    // sequence, and what is left is the name.
    const auto sequence = address ? takeWord(reader, *rest, "sequence") : std::nullopt;
    const auto value = sequence ? parseCount(*sequence, kMaxSequence) : std::nullopt;
    const std::string name = leagueName(*rest);
    if (!value || name.empty() || name.size() > 30) return packetFault(reader, "bad board");
    state.boards.push_back({*address, *value, name});
}

void readStandingsLines(PacketReader& reader, HubState& state) {
    auto rest = takeLine(reader, "standings");
    if (!rest) return;
    const auto address = takeAddress(reader, *rest);
    const auto month = address ? parseMonth(*rest) : std::nullopt;
    if (!month) return packetFault(reader, "bad standings");
    BoardMonth standings{*address, *month, {}};
    // The player lines belong to the heading above them, and the first other keyword ends the
    // list. A heading with no players is kept with an empty list.
    while (nextKeyword(reader) == "player") {
        auto line = takeLine(reader, "player");
        if (!line) return;
        const auto fields = takePlayerFields(reader, *line);
        const auto player = fields ? takePlayerName(reader, *fields, *line) : std::nullopt;
        // Leaves before the push below, so a list cut short by a bad line never gets into the
        // state.
        if (!player) return;
        standings.players.push_back(*player);
    }
    state.standings.push_back(std::move(standings));
}

void readChampionLine(PacketReader& reader, HubState& state) {
    auto rest = takeLine(reader, "champion");
    if (!rest) return;
    const auto monthWord = takeWord(reader, *rest, "month");
    const auto month = monthWord ? parseMonth(*monthWord) : std::nullopt;
    // The fields are read here but joined to the name only two steps later, since the board's
    // address stands between them on the line.
    const auto fields = month ? takePlayerFields(reader, *rest) : std::nullopt;
    const auto board = fields ? takeAddress(reader, *rest) : std::nullopt;
    const auto player = board ? takePlayerName(reader, *fields, *rest) : std::nullopt;
    if (!player) return packetFault(reader, "bad champion");
    state.hallOfFame.push_back({*month, {*player, *board}});
}

}  // namespace

std::string encodeHubState(const HubState& state) {
    std::string text = std::string(kHubStateMagic) + "\ntable-sequence " +
                       std::to_string(state.tableSequence) + "\n";
    for (const HubBoard& board : state.boards)
        text += "board " + ftnAddressText(board.address) + " " +
                std::to_string(board.lastSequence) + " " + board.name + "\n";
    for (const BoardMonth& standings : state.standings) {
        text += "standings " + ftnAddressText(standings.board) + " " + monthText(standings.month) +
                "\n";
        for (const LeaguePlayer& player : standings.players)
            text += "player " + playerFieldsText(player) + " " + player.name + "\n";
    }
    for (const LeagueChampion& entry : state.hallOfFame) text += championText(entry);
    return text;
}

HubStateResult decodeHubState(std::string_view text) {
    PacketReader reader = packetReader(text);
    HubState state;
    if (packetAtEnd(reader) || reader.lines[0] != kHubStateMagic) {
        packetFault(reader, "not the hub's league file");
    } else {
        ++reader.next;
        const auto sequence = takeLine(reader, "table-sequence");
        const auto value = sequence ? parseCount(*sequence, kMaxSequence) : std::nullopt;
        if (value) state.tableSequence = *value;
        // Reports only a number that does not parse; without a line there is no number to judge.
        if (sequence && !value) packetFault(reader, "bad table sequence");
    }
    // Each pass must take a line or record a fault, or the loop would not end. The last branch
    // takes no line and relies on its fault. A player line with no standings heading before it
    // ends up there too.
    while (reader.fault.empty() && !packetAtEnd(reader)) {
        const std::string_view keyword = nextKeyword(reader);
        if (keyword == "board") {
            readBoardLine(reader, state);
        } else if (keyword == "standings") {
            readStandingsLines(reader, state);
        } else if (keyword == "champion") {
            readChampionLine(reader, state);
        } else {
            packetFault(reader, "unexpected line");
        }
    }
    if (!reader.fault.empty()) return {std::nullopt, reader.fault};
    return {state, ""};
}

// The pointer leads into state.boards, so adding, erasing or sorting boards makes it stale.
HubBoard* findBoard(HubState& state, const FtnAddress& address) {
    for (HubBoard& board : state.boards)
        if (sameFtnSystem(board.address, address)) return &board;
    return nullptr;
}

std::optional<HubBoard> forgetBoard(HubState& state, const FtnAddress& address) {
    const HubBoard* board = findBoard(state, address);
    if (!board) return std::nullopt;
    // Copied before the erase, which would leave the pointer on another board or past the end.
    const HubBoard forgotten = *board;
    auto& boards = state.boards;
    boards.erase(
        std::remove_if(boards.begin(), boards.end(),
                       [&](const HubBoard& b) { return sameFtnSystem(b.address, address); }),
        boards.end());
    auto& standings = state.standings;
    standings.erase(
        std::remove_if(standings.begin(), standings.end(),
                       [&](const BoardMonth& m) { return sameFtnSystem(m.board, address); }),
        standings.end());
    return forgotten;
}

std::string takeStandings(HubState& state, const StandingsPacket& packet, const LeagueMonth& now) {
    const PacketHeader& header = packet.header;
    // With `now` at 2026-03, packets for 2026-03 and 2026-02 pass, while 2026-01 and 2026-04 are
    // refused. Both refusals come before the first change to the state.
    if (header.month != now && header.month != previousMonth(now))
        return "month " + monthText(header.month) + " is neither " + monthText(now) + " nor " +
               monthText(previousMonth(now));
    HubBoard* board = findBoard(state, header.from);
    // The sequence is counted per board, not per month: once a March packet with 200 is taken, a
    // February packet with 150 from that board is refused as older. A board without a record
    // passes with any sequence.
    if (board && header.sequence <= board->lastSequence)
        return (header.sequence == board->lastSequence ? "duplicate sequence "
                                                       : "older sequence ") +
               std::to_string(header.sequence) + " (last taken " +
               std::to_string(board->lastSequence) + ")";
    if (!board) {
        state.boards.push_back({header.from, 0, ""});
        // Fetched after the push, which may have moved the whole vector.
        board = &state.boards.back();
    }
    board->lastSequence = header.sequence;
    board->name = packet.board;
    auto same = [&](const BoardMonth& m) {
        return sameFtnSystem(m.board, header.from) && m.month == header.month;
    };
    auto existing = std::find_if(state.standings.begin(), state.standings.end(), same);
    if (existing != state.standings.end()) {
        // The list is replaced, not merged, so a player missing from the new packet is gone from
        // that month. This also keeps one entry for each board and month.
        existing->players = packet.players;
        return "";
    }
    state.standings.push_back({header.from, header.month, packet.players});
    return "";
}

void closeMonths(HubState& state, const LeagueMonth& now) {
    // Kept in one order, so the record is the same whatever order the packets came in.
    std::sort(state.boards.begin(), state.boards.end(), [](const HubBoard& a, const HubBoard& b) {
        return addressBefore(a.address, b.address);
    });
    std::sort(state.standings.begin(), state.standings.end(),
              [](const BoardMonth& a, const BoardMonth& b) {
                  if (!sameFtnSystem(a.board, b.board)) return addressBefore(a.board, b.board);
                  return a.month < b.month;
              });
    // The past months that still have standings, each once. A month whose standings are already
    // dropped is not listed, so its hall-of-fame entry stays as it is.
    std::vector<LeagueMonth> months;
    for (const BoardMonth& standings : state.standings)
        if (standings.month < now &&
            std::find(months.begin(), months.end(), standings.month) == months.end())
            months.push_back(standings.month);
    for (const LeagueMonth& month : months) {
        auto& hall = state.hallOfFame;
        // The old entry goes before the ranking is known; if nobody is ranked, the month is left
        // without a champion.
        hall.erase(std::remove_if(hall.begin(), hall.end(),
                                  [&](const LeagueChampion& c) { return c.month == month; }),
                   hall.end());
        const std::vector<TablePlayer> ranked = rankMonth(state.standings, month);
        if (!ranked.empty()) hall.push_back({month, ranked.front()});
    }
    std::sort(state.hallOfFame.begin(), state.hallOfFame.end(),
              [](const LeagueChampion& a, const LeagueChampion& b) { return a.month < b.month; });
    // Cuts from the front, which holds the oldest months only because of the sort above. Two
    // entries over the limit means the first two go.
    if (state.hallOfFame.size() > kMaxTableChampions)
        state.hallOfFame.erase(state.hallOfFame.begin(),
                               state.hallOfFame.end() - static_cast<long>(kMaxTableChampions));
    // Must come after the closing loop, which ranks from these standings. With `now` at 2026-03,
    // those of 2026-01 are closed one last time above and dropped here, while 2026-02 stays open
    // to late packets.
    const LeagueMonth last = previousMonth(now);
    state.standings.erase(std::remove_if(state.standings.begin(), state.standings.end(),
                                         [&](const BoardMonth& m) { return m.month < last; }),
                          state.standings.end());
}
