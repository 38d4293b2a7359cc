/*
 * Turns a standings packet into sealed text and back. Decoding checks the size, then the seal, and
 * only then reads the lines. Line faults gather in the reader, which is looked at once at the end.
 */
#include "league/standings_packet.h"

#include "league/packet_seal.h"

std::string encodeStandingsPacket(const StandingsPacket& packet, std::string_view key) {
    PacketHeader header = packet.header;
    // Set here, so the kind in the caller's header does not matter.
    header.kind = "standings";
    std::string text = packetHeaderText(header) + "board " + packet.board + "\n";
    for (const LeaguePlayer& player : packet.players)
        text += "player " + playerFieldsText(player) + " " + player.name + "\n";
    return sealPacket(text, key);
}

StandingsPacketResult decodeStandingsPacket(std::string_view bytes, std::string_view key) {
    if (bytes.size() > kMaxStandingsPacketBytes)
        return {std::nullopt, "too large (" + std::to_string(bytes.size()) + " bytes)"};
    const auto text = openSealedPacket(bytes, key);
    if (!text) return {std::nullopt, "bad MAC"};
    PacketReader reader = packetReader(*text);
    StandingsPacket packet;
    if (const auto header = readPacketHeader(reader, "standings")) packet.header = *header;
    if (const auto board = takeLine(reader, "board")) {
        packet.board = leagueName(*board);
        if (packet.board.empty() || packet.board.size() > 30) packetFault(reader, "bad board name");
    }
    // Each line after the board must be a player line; with another keyword takeLine records a
    // fault.
    while (reader.fault.empty() && !packetAtEnd(reader)) {
        auto rest = takeLine(reader, "player");
        if (!rest) break;
        const auto fields = takePlayerFields(reader, *rest);
        const auto player = fields ? takePlayerName(reader, *fields, *rest) : std::nullopt;
        if (player) packet.players.push_back(*player);
        // The fault ends the loop, so reading stops at the 1001st player.
        if (packet.players.size() > kMaxStandingsPlayers) packetFault(reader, "too many players");
    }
    if (!reader.fault.empty()) return {std::nullopt, "malformed: " + reader.fault};
    return {packet, ""};
}
