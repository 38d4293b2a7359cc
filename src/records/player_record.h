// One record of the player file LEXIDIE.USR: 52 bytes, little-endian, no header.
//
//   offset width field         encoding
//    0      2    month         text "01"-"12", month the record was created
//    2     30    name          text, the player key: name in capitals, blank-padded
//   32      8    bestScore     IEEE 754 double, little-endian; best combined score this month
//   40      2    monthPlays    int16 two's complement, little-endian; game sets this month
//   42      8    lastPlayDate  text "MM-DD-YY", date of the last game set started
//   50      2    todayPlays    int16 two's complement, little-endian; sets on lastPlayDate
//
// Record n (from 1) starts at byte (n - 1) * 52; texts carry no terminator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text.h"

inline constexpr int kPlayerRecordSize = 52;
inline constexpr size_t kPlayerNameLength = 30;

struct PlayerRecord {
    std::string month = "  ";  // 2 characters
    std::string name;          // 30 characters
    double bestScore = 0;
    int16_t monthPlays = 0;
    std::string lastPlayDate = "        ";  // 8 characters
    int16_t todayPlays = 0;
};

// The 52 bytes of a record; texts cut or blank-padded to their widths.
std::string encodePlayerRecord(const PlayerRecord& record);
// A record from its 52 bytes (fewer are taken as zero-filled). A best score that is not a finite
// number (a damaged record) reads as 0, so it can never upset the sorting or the number texts.
PlayerRecord decodePlayerRecord(std::string_view bytes);
// A stored text (a name, a date) with control characters blanked, so a damaged record cannot
// send codes.
std::string printableName(const std::string& name);
// The admission's name match: trailing blanks removed, compared in capitals.
bool namesMatch(std::string_view storedName, std::string_view playerKey);
