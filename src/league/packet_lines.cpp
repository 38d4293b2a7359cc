/*
 * Writes and reads the text that both packet kinds share: the header and the player fields.
 * Reading starts with packetReader, which cuts the text into lines, then readPacketHeader, then
 * the kind's own lines. takeLine steps past a line and hands out its rest, from which the word
 * readers cut fields from the left. Faults are kept in the reader instead of thrown, so a caller
 * may run several reads and look once at the end. The lines are views, so the packet's bytes must
 * outlive the reader.
 */
#include "league/packet_lines.h"

std::string packetHeaderText(const PacketHeader& header) {
    return std::string(kPacketMagic) + "\nkind " + header.kind + "\nleague " + header.league +
           "\nfrom " + ftnAddressText(header.from) + "\nmonth " + monthText(header.month) +
           "\nsequence " + std::to_string(header.sequence) + "\n";
}

PacketReader packetReader(std::string_view text) {
    PacketReader reader;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            packetFault(reader, "the last line has no line end");
            break;
        }
        reader.lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return reader;
}

void packetFault(PacketReader& reader, const std::string& what) {
    if (reader.fault.empty())
        reader.fault = "line " + std::to_string(reader.next + 1) + ": " + what;
}

bool packetAtEnd(const PacketReader& reader) {
    return reader.next >= reader.lines.size();
}

std::string_view nextKeyword(const PacketReader& reader) {
    // The "" given after a fault ends the loops that run while a certain keyword follows.
    if (packetAtEnd(reader) || !reader.fault.empty()) return "";
    // Only a keyword takeLine takes: one followed by a blank.
    const std::string_view line = reader.lines[reader.next];
    const size_t blank = line.find(' ');
    return blank == std::string_view::npos ? std::string_view{} : line.substr(0, blank);
}

std::optional<std::string_view> takeLine(PacketReader& reader, std::string_view keyword) {
    if (!reader.fault.empty()) return std::nullopt;
    if (packetAtEnd(reader)) {
        packetFault(reader, "\"" + std::string(keyword) + "\" missing");
        return std::nullopt;
    }
    const std::string_view line = reader.lines[reader.next];
    // The size test comes first, so that line[keyword.size()] exists. For the keyword "kind" the
    // line "kind table" passes, "kinds x" and a bare "kind" do not, and "kind " gives an empty
    // rest.
    if (line.size() <= keyword.size() || line.substr(0, keyword.size()) != keyword ||
        line[keyword.size()] != ' ') {
        packetFault(reader, "\"" + std::string(keyword) + "\" expected");
        return std::nullopt;
    }
    ++reader.next;
    return line.substr(keyword.size() + 1);
}

std::optional<std::string_view> takeWord(PacketReader& reader, std::string_view& rest,
                                         const char* what) {
    // From "523 4 03-14-26 RED FOX" the word is "523" and the rest becomes "4 03-14-26 RED FOX".
    // Two blanks in a row make an empty word, which is a fault.
    const size_t end = rest.find(' ');
    const std::string_view word = rest.substr(0, end);
    if (word.empty()) {
        --reader.next;  // the fault names the line just taken
        packetFault(reader, std::string("no ") + what);
        ++reader.next;
        return std::nullopt;
    }
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    return word;
}

namespace {

// For faults found after takeLine has moved on: it steps back so that the message names the line
// just taken. At least one line must have been taken, since `next` is unsigned and would wrap
// below 0.
void lineFault(PacketReader& reader, const std::string& what) {
    --reader.next;
    packetFault(reader, what);
    ++reader.next;
}

}  // namespace

std::optional<FtnAddress> takeAddress(PacketReader& reader, std::string_view& rest) {
    const auto word = takeWord(reader, rest, "address");
    if (!word) return std::nullopt;
    const auto address = parseFtnAddress(*word);
    if (!address) lineFault(reader, "bad address");
    return address;
}

std::optional<PacketHeader> readPacketHeader(PacketReader& reader, std::string_view kind) {
    if (packetAtEnd(reader) || reader.lines[0] != kPacketMagic) {
        packetFault(reader, "not a LEXIDIE league packet");
        return std::nullopt;
    }
    ++reader.next;
    PacketHeader header;
    const auto kindLine = takeLine(reader, "kind");
    if (kindLine && *kindLine != kind) lineFault(reader, "a " + std::string(*kindLine) + " packet");
    const auto league = takeLine(reader, "league");
    if (league) {
        header.league = std::string(*league);
        // A name the filter would change is refused, not mended, as the member's run compares it
        // exactly with the league in its settings.
        if (leagueName(header.league) != header.league) lineFault(reader, "bad league name");
    }
    auto from = takeLine(reader, "from");
    if (from) {
        const auto address = takeAddress(reader, *from);
        if (address) header.from = *address;
    }
    const auto month = takeLine(reader, "month");
    if (month) {
        const auto parsed = parseMonth(*month);
        if (parsed) header.month = *parsed;
        if (!parsed) lineFault(reader, "bad month");
    }
    const auto sequence = takeLine(reader, "sequence");
    if (sequence) {
        const auto parsed = parseCount(*sequence, kMaxSequence);
        // Zero is refused because the member's run uses 0 for "no table stored yet".
        if (parsed && *parsed > 0) header.sequence = *parsed;
        if (!parsed || *parsed == 0) lineFault(reader, "bad sequence");
    }
    // One exit for all the faults above, so a half-filled header is never handed out.
    if (!reader.fault.empty()) return std::nullopt;
    header.kind = std::string(kind);
    return header;
}

// takePlayerFields reads these in the same order; change both together.
std::string playerFieldsText(const LeaguePlayer& player) {
    return scoreText(player.score) + " " + std::to_string(player.gameSets) + " " +
           player.lastPlayDate;
}

std::optional<LeaguePlayer> takePlayerFields(PacketReader& reader, std::string_view& rest) {
    const auto score = takeWord(reader, rest, "score");
    // Each word is read only when the one before it was there, so the fault names the first one
    // missing.
    const auto sets = score ? takeWord(reader, rest, "game sets") : std::nullopt;
    const auto date = sets ? takeWord(reader, rest, "date") : std::nullopt;
    if (!date) return std::nullopt;
    LeaguePlayer player;
    const auto scoreValue = parseScore(*score);
    const auto setsValue = parseCount(*sets, 32767);
    if (!scoreValue || !setsValue || !validPlayDate(*date)) {
        lineFault(reader, "bad score, game sets or date");
        return std::nullopt;
    }
    player.score = *scoreValue;
    player.gameSets = static_cast<int>(*setsValue);
    player.lastPlayDate = std::string(*date);
    return player;
}

std::optional<LeaguePlayer> takePlayerName(PacketReader& reader, LeaguePlayer player,
                                           std::string_view rest) {
    // The name goes in before the check, so validLeaguePlayer judges the whole player with the
    // filtered name.
    player.name = leagueName(rest);
    if (!validLeaguePlayer(player)) {
        lineFault(reader, "player out of range");
        return std::nullopt;
    }
    return player;
}
