// Byte builders of the PCBOARD.SYS family's records, shared by the family's tests and the
// fuzz run.
#pragma once

#include <string>
#include <vector>

#include "drop_file_fixture.h"

// Replaces as many bytes as it is given, so the record keeps its length only while the field ends
// inside it; past the end the string would grow. Text must come padded to its field's full width,
// or old bytes stay behind it.
inline void put(std::string& record, size_t offset, const std::string& bytes) {
    record.replace(offset, bytes.size(), bytes);
}

// Low byte first: 300 is 0x012C and becomes 2C 01. Bits above the sixteenth are dropped.
inline std::string le16(int value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

inline std::string pcboardRecord() {
    std::string r(128, '\x7f');  // bytes the door does not interpret
    put(r, 0, "-1");
    put(r, 2, " 0");
    put(r, 4, "-1");
    put(r, 6, " 0");
    put(r, 8, "S");
    put(r, 9, "-1");
    put(r, 11, "7");
    put(r, 12, "C");
    put(r, 13, "38400");
    put(r, 18, "14400");
    put(r, 23, le16(2));
    put(r, 25, "JOHN           ");
    put(r, 40, "SECRET      ");
    put(r, 52, le16(600));
    put(r, 54, le16(10));
    put(r, 56, "10:00");
    put(r, 61, le16(90));
    // Counted in units of 1024 bytes: the reader turns this 100 into 102400.
    put(r, 63, le16(100));
    put(r, 65, "3");
    put(r, 80, "FRE ");
    put(r, 84, "JOHN DOE                 ");
    put(r, 109, le16(50));
    put(r, 111, std::string(1, '\x04'));
    put(r, 125, "2");
    return r;
}

inline std::string userRecord() {
    std::string r(400, '\x55');
    put(r, 25, "SPRINGFIELD             ");
    put(r, 61, "555-9876     ");
    put(r, 74, "555-1234     ");
    put(r, 87, "930314");
    put(r, 98, "Y");
    put(r, 99, "Z");
    put(r, 101, "930310");
    // The level as a single byte, 0x6E for 110.
    put(r, 107, std::string(1, '\x6e'));
    put(r, 108, le16(42));
    put(r, 110, std::string(1, '\x18'));
    put(r, 111, le16(5));
    put(r, 113, le16(7));
    put(r, 123, "A COMMENT                     ");
    put(r, 183, le16(30));
    put(r, 185, "930312");
    return r;
}

inline std::string usersSysRecord() {
    std::string r(300, '\x33');
    put(r, 39, std::string(1, '\0'));
    // Text here is padded with NULs: 8 + 18 fills the 26 bytes up to offset 66. The padding is
    // built by count because a literal turned into a string stops at its first NUL.
    put(r, 40, std::string("JANE ROE") + std::string(18, '\0'));
    put(r, 66, std::string("SHELBYVILLE") + std::string(14, '\0'));
    put(r, 91, std::string("PASS") + std::string(9, '\0'));
    put(r, 104, "555-0001      ");
    put(r, 118, "555-0002      ");
    put(r, 134, "09:00 ");
    put(r, 140, std::string(1, '\x01'));
    put(r, 141, "X");
    put(r, 145, le16(300));
    put(r, 147, le16(12));
    put(r, 149, std::string(1, '\x17'));
    put(r, 150, le16(8));
    put(r, 152, le16(9));
    put(r, 158, std::string("HELLO") + std::string(26, '\0'));
    put(r, 220, le16(30));
    put(r, 222, le16(1));
    put(r, 250, "\x01\x02\x03\x04");  // message counters, never touched
    put(r, 254, "\x05\x06\x07\x08");
    return r;
}

inline std::string pcboardDat(const std::string& usersFile, size_t lines = 120) {
    std::vector<std::string> text(lines, "x");
    text[28] = usersFile;
    text[89] = "-1";
    return joinLines(text);
}
