/*
 * Pins the 52-byte record layout by encoding and decoding one known record, then checks what
 * happens to texts that are too long, to scores that are not finite and to names that differ in
 * case or blanks. Files already on disk depend on this layout, so a changed offset or width must
 * fail here.
 */
#include "records/player_record.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The fields are 2 + 30 + 8 + 2 + 8 + 2 bytes, numbers low byte first. The explicit lengths keep
// the zero bytes, at which a plain literal would end.
const std::string kGolden = std::string("03") + "RED FOX                       " +
                            std::string("\x00\x00\x00\x00\x00\x58\x80\x40", 8) +
                            std::string("\x04\x00", 2) + "03-07-94" + std::string("\xFE\xFF", 2);

TEST(PlayerRecord, EncodesTheFiftyTwoByteLayout) {
    PlayerRecord record;
    record.month = "03";
    record.name = "RED FOX";
    record.bestScore = 523;
    record.monthPlays = 4;
    record.lastPlayDate = "03-07-94";
    record.todayPlays = -2;
    EXPECT_EQ(encodePlayerRecord(record), kGolden);
}

// Decoding keeps the name's padding, so encoding again gives the same bytes.
TEST(PlayerRecord, DecodesTheFiftyTwoByteLayout) {
    PlayerRecord record = decodePlayerRecord(kGolden);
    EXPECT_EQ(record.month, "03");
    EXPECT_EQ(record.name, "RED FOX                       ");
    EXPECT_EQ(record.bestScore, 523);
    EXPECT_EQ(record.monthPlays, 4);
    EXPECT_EQ(record.lastPlayDate, "03-07-94");
    EXPECT_EQ(record.todayPlays, -2);
    EXPECT_EQ(encodePlayerRecord(record), kGolden);
}

TEST(PlayerRecord, LongTextsAreCutToTheirFields) {
    PlayerRecord record;
    record.name = std::string(40, 'N');
    record.month = "123";
    std::string bytes = encodePlayerRecord(record);
    ASSERT_EQ(bytes.size(), 52u);
    EXPECT_EQ(bytes.substr(0, 2), "12");
    EXPECT_EQ(bytes.substr(2, 30), std::string(30, 'N'));
}

// An infinite best score could never be beaten, and NaN compares false with everything.
TEST(PlayerRecord, ANonFiniteBestScoreReadsAsZero) {
    for (double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        PlayerRecord record;
        record.bestScore = bad;
        EXPECT_EQ(decodePlayerRecord(encodePlayerRecord(record)).bestScore, 0);
    }
}

// Case and trailing blanks do not count; leading blanks and extra letters do.
TEST(PlayerRecord, NameMatch) {
    struct Case {
        const char* stored;
        const char* key;
        bool match;
    };
    const Case cases[] = {
        {"RED FOX                       ", "RED FOX", true},
        {"red fox", "RED FOX                       ", true},
        {"RED FOX  ", "RED FOX", true},
        {" RED FOX", "RED FOX", false},
        {"RED FOXES", "RED FOX", false},
        {"", "                              ", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(namesMatch(c.stored, c.key), c.match) << c.stored << "|" << c.key;
    }
}

}  // namespace
