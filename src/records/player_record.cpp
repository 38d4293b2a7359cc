// The byte layout of a player record (see the header).
#include "records/player_record.h"

#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/text.h"

namespace {

// Each offset is the one before plus that field's width, and the last, 50 + 2, ends at
// kPlayerRecordSize. Moving one makes existing player files unreadable.
constexpr size_t kMonthAt = 0;
constexpr size_t kNameAt = 2;
constexpr size_t kBestScoreAt = 32;
constexpr size_t kMonthPlaysAt = 40;
constexpr size_t kLastPlayDateAt = 42;
constexpr size_t kTodayPlaysAt = 50;

// Shifting makes the bytes the same on any host: 300 in width 2 is stored as 2C 01.
void putLittleEndian(std::string& bytes, size_t at, uint64_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

uint64_t getLittleEndian(const std::string& bytes, size_t at, int width) {
    uint64_t value = 0;
    for (int i = 0; i < width; ++i) {
        // The step through uint8_t keeps a byte of 0x80 or more from spreading its sign over the
        // higher bytes where char is signed.
        value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]))
                 << (8 * i);
    }
    return value;
}

// The padded text must be exactly `width` long, or replace would shift the fields behind it.
void putText(std::string& bytes, size_t at, std::string_view text, size_t width) {
    std::string padded = padRight(text, width);
    bytes.replace(at, width, padded);
}

}  // namespace

std::string encodePlayerRecord(const PlayerRecord& record) {
    std::string bytes(kPlayerRecordSize, ' ');
    putText(bytes, kMonthAt, record.month, 2);
    putText(bytes, kNameAt, record.name, kPlayerNameLength);
    putLittleEndian(bytes, kBestScoreAt, std::bit_cast<uint64_t>(record.bestScore), 8);
    // The unsigned cast keeps the bit pattern, so -1 is stored as FF FF and decodes to -1 again.
    putLittleEndian(bytes, kMonthPlaysAt, static_cast<uint16_t>(record.monthPlays), 2);
    putText(bytes, kLastPlayDateAt, record.lastPlayDate, 8);
    putLittleEndian(bytes, kTodayPlaysAt, static_cast<uint16_t>(record.todayPlays), 2);
    return bytes;
}

PlayerRecord decodePlayerRecord(std::string_view given) {
    std::string bytes(given.substr(0, kPlayerRecordSize));
    // Filling up to full size keeps the fixed offsets below in range, and a missing score or count
    // reads as 0.
    bytes.resize(kPlayerRecordSize, '\0');
    PlayerRecord record;
    record.month = bytes.substr(kMonthAt, 2);
    record.name = bytes.substr(kNameAt, kPlayerNameLength);
    record.bestScore = std::bit_cast<double>(getLittleEndian(bytes, kBestScoreAt, 8));
    if (!std::isfinite(record.bestScore)) record.bestScore = 0;
    record.monthPlays =
        static_cast<int16_t>(static_cast<uint16_t>(getLittleEndian(bytes, kMonthPlaysAt, 2)));
    record.lastPlayDate = bytes.substr(kLastPlayDateAt, 8);
    record.todayPlays =
        static_cast<int16_t>(static_cast<uint16_t>(getLittleEndian(bytes, kTodayPlaysAt, 2)));
    return record;
}

// Trimming both sides lets a blank-padded 30-character name match a bare key. Leading and inner
// blanks still count.
bool namesMatch(std::string_view storedName, std::string_view playerKey) {
    return upperCase(trimTrailingSpaces(storedName)) == upperCase(trimTrailingSpaces(playerKey));
}

std::string printableName(const std::string& name) {
    return blankControls(name);
}
