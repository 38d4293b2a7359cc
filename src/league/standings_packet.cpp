/*
 * Turns a member's player list into sealed text and back. Decoding has to read the header before
 * it can check the seal, because the sender's address there selects the key. The board name and
 * players are read after the seal holds, and a fault anywhere refuses the whole packet.
 */
#include "league/standings_packet.h"

#include "league/packet_seal.h"

std::string encodeStandingsPacket(const StandingsPacket& packet, std::string_view key) {
    PacketHeader header = packet.header;
    header.kind = "standings";
    std::string text = packetHeaderText(header) + "board " + packet.board + "\n";
    for (const LeaguePlayer& player : packet.players)
        text += "player " + playerFieldsText(player) + " " + player.name + "\n";
    return sealPacket(text, key);
}

StandingsPacketResult decodeStandingsPacket(std::string_view bytes, const SenderKey& keyOf) {
    if (bytes.size() > kMaxStandingsPacketBytes)
        return {std::nullopt, "too large (" + std::to_string(bytes.size()) + " bytes)"};
    const std::string_view unchecked = sealedText(bytes);
    if (unchecked.empty()) return {std::nullopt, "bad MAC"};
    PacketReader reader = packetReader(unchecked);
    StandingsPacket packet;
    const auto header = readPacketHeader(reader, "standings");
    if (!header) return {std::nullopt, "malformed: " + reader.fault};
    const auto key = keyOf(header->from);
    if (!key) return {std::nullopt, "board " + ftnAddressText(header->from) + " is not a member"};
    // The reader stands on this same text, just past the header, so reading simply goes on from
    // there.
    if (!openSealedPacket(bytes, *key)) return {std::nullopt, "bad MAC"};
    packet.header = *header;
    if (const auto board = takeLine(reader, "board")) {
        packet.board = leagueName(*board);
        if (packet.board.empty() || packet.board.size() > 30) packetFault(reader, "bad board name");
    }
    while (reader.fault.empty() && !packetAtEnd(reader)) {
        // A line with any other keyword is a fault here, so unknown lines are refused, not
        // skipped.
        auto rest = takeLine(reader, "player");
        if (!rest) break;
        const auto fields = takePlayerFields(reader, *rest);
        const auto player = fields ? takePlayerName(reader, *fields, *rest) : std::nullopt;
        if (player) packet.players.push_back(*player);
        // The 1000th player is still accepted; the 1001st records a fault, which ends the loop.
        if (packet.players.size() > kMaxStandingsPlayers) packetFault(reader, "too many players");
    }
    if (!reader.fault.empty()) return {std::nullopt, "malformed: " + reader.fault};
    return {packet, ""};
}
