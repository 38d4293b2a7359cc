/*
 * Writes the league table as text lines and reads it back in the same order: header, boards,
 * players, champions. The three section readers share one PacketReader and one table; each takes
 * lines while its keyword comes next and leaves the following line for the reader after it. Faults
 * collect in the PacketReader, so decodeLeagueTable tests for them once, at the end, and returns
 * either a whole table or a refusal.
 */
#include "league/table_packet.h"

#include "league/packet_seal.h"

namespace {

std::string tablePlayerText(const TablePlayer& entry) {
    return playerFieldsText(entry.player) + " " + ftnAddressText(entry.board) + " " +
           entry.player.name;
}

// The name must come last, as it takes whatever is left of the line. From "900 3 03-14-26 21:1/101
// RED FOX" the score, sets and date go first, then the address, leaving "RED FOX".
std::optional<TablePlayer> takeTablePlayer(PacketReader& reader, std::string_view rest) {
    const auto fields = takePlayerFields(reader, rest);
    const auto board = fields ? takeAddress(reader, rest) : std::nullopt;
    const auto player = board ? takePlayerName(reader, *fields, rest) : std::nullopt;
    if (!player) return std::nullopt;
    return TablePlayer{*player, *board};
}

void readBoards(PacketReader& reader, LeagueTable& table) {
    while (nextKeyword(reader) == "board") {
        auto rest = takeLine(reader, "board");
        // This also ends the loop after a fault recorded below, such as too many boards:
        // nextKeyword may still see a board line, but takeLine then yields nothing.
        if (!rest) return;
        const auto address = takeAddress(reader, *rest);
        const std::string name = leagueName(*rest);
        if (!address || name.empty() || name.size() > 30) {
            // When takeAddress has already recorded a fault, that one stays and this text is
            // dropped.
            packetFault(reader, "bad board");
            return;
        }
        table.boards.push_back({*address, name});
        if (table.boards.size() > kMaxTableBoards) packetFault(reader, "too many boards");
    }
}

void readPlayers(PacketReader& reader, LeagueTable& table) {
    while (nextKeyword(reader) == "player") {
        const auto line = takeLine(reader, "player");
        if (!line) return;
        const auto player = takeTablePlayer(reader, *line);
        if (player) table.players.push_back(*player);
        if (table.players.size() > kMaxTablePlayers) packetFault(reader, "too many players");
    }
}

void readChampions(PacketReader& reader, LeagueTable& table) {
    while (nextKeyword(reader) == "champion") {
        auto rest = takeLine(reader, "champion");
        if (!rest) return;
        // The month is cut off first; what remains has the same layout as a player line, so
        // takeTablePlayer reads both.
        const auto monthWord = takeWord(reader, *rest, "month");
        const auto month = monthWord ? parseMonth(*monthWord) : std::nullopt;
        if (!month) {
            packetFault(reader, "bad month");
            return;
        }
        const auto champion = takeTablePlayer(reader, *rest);
        if (champion) table.hallOfFame.push_back({*month, *champion});
        if (table.hallOfFame.size() > kMaxTableChampions) packetFault(reader, "too many champions");
    }
}

}  // namespace

std::string leagueTableText(const LeagueTable& table) {
    PacketHeader header = table.header;
    header.kind = "table";
    std::string text = packetHeaderText(header);
    for (const LeagueBoard& board : table.boards)
        text += "board " + ftnAddressText(board.address) + " " + board.name + "\n";
    for (const TablePlayer& entry : table.players)
        text += "player " + tablePlayerText(entry) + "\n";
    for (const LeagueChampion& entry : table.hallOfFame)
        text += "champion " + monthText(entry.month) + " " + tablePlayerText(entry.champion) + "\n";
    return text;
}

std::string encodeLeagueTable(const LeagueTable& table, const std::vector<MemberSeal>& seals) {
    return sealForMembers(leagueTableText(table), seals);
}

LeagueTableResult decodeLeagueTable(std::string_view bytes,
                                    const std::optional<MemberSeal>& member) {
    if (bytes.size() > kMaxTablePacketBytes)
        return {std::nullopt, "too large (" + std::to_string(bytes.size()) + " bytes)"};
    // This text is unchecked and stands just for a table read without a member. Given a member,
    // the result of openSealedFor replaces it, even when that is nullopt, so a packet with a
    // single seal line is then refused.
    std::optional<std::string_view> text = textUnderMemberSeals(bytes);
    // A table stored before each member had a key of its own ends in one seal line.
    if (text->empty()) text = sealedText(bytes);
    if (member) text = openSealedFor(bytes, member->member, member->key);
    if (!text || text->empty()) return {std::nullopt, "bad MAC"};
    PacketReader reader = packetReader(*text);
    LeagueTable table;
    // A bad header needs no return here: its fault makes the reads below fail and is reported
    // after them.
    if (const auto header = readPacketHeader(reader, "table")) table.header = *header;
    readBoards(reader, table);
    readPlayers(reader, table);
    readChampions(reader, table);
    // Lines out of order end up here too: a player line after a champion line is taken by no
    // section reader.
    if (reader.fault.empty() && !packetAtEnd(reader)) packetFault(reader, "unexpected line");
    if (!reader.fault.empty()) return {std::nullopt, "malformed: " + reader.fault};
    return {table, ""};
}

std::string boardName(const LeagueTable& table, const FtnAddress& board) {
    for (const LeagueBoard& entry : table.boards)
        if (sameFtnSystem(entry.address, board)) return entry.name;
    return "";
}
