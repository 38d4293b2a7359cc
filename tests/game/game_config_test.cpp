/*
 * Checks how the 27 game lines of the configuration file are read and turned into a GameConfig for
 * one caller. The lines come from readGameConfig, from gameConfigLinesForRun or from the built-in
 * set, and settleGameConfig then combines them with the caller's level, minutes and sysop flag.
 * The tests of settling start from a plain set of lines and a plain caller and change a few
 * values, so an expected result can be traced to the change. Settings are named G1 to G27 while
 * the array counts from zero, so G3 is line[2].
 */
#include "game/game_config.h"

#include <gtest/gtest.h>

#include <map>

#include "door/door.h"
#include "engine_fixture.h"
#include "game/game_locations.h"
#include "game/local_config.h"
#include "platform/runtime_error.h"

namespace {

// G1 to G12 are listed in order, then come ten empty level entries (G13 to G22) and five unused
// blackout periods (G23 to G27). Many expected values below rest on these: 10 games, 3 carry-over
// days, 45 minutes and a 5-minute prompt limit.
GameConfigLines baseLines() {
    GameConfigLines lines;
    lines.line = {"0", "5", "10", "3", "Y", "45", "0", "NONE", "NONE", "HOF.ASC", "HOF.ANS", "N"};
    for (int i = 12; i < 22; ++i) lines.line[i] = "000=00/00";
    for (int i = 22; i < 27; ++i) lines.line[i] = "XXXX/YYYY";
    return lines;
}

// The caller has 60 minutes left, more than the 45 of G6, so the two can be told apart in a
// result. Minute 615 is 10:15 in the morning.
CallerData baseCaller() {
    CallerData caller;
    caller.userName = "Red Fox";
    caller.securityLevel = 20;
    caller.minutesRemaining = 60;
    caller.clockMinute = 615;
    return caller;
}

// The rows below fill this by position, so a new field belongs at the end, with a default. The
// fields with defaults after the expected minutes hold what the plain lines give, and a row names
// them only where its change affects them.
struct SettleCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::map<int, std::string> lines;  // G number -> text
    int32_t security = 20;
    int16_t minutesRemaining = 60;
    int16_t isSysop = 0;
    int games;
    std::string gamesText;
    int minutes;
    int carryOver = 3;
    std::string maintenance = "Y";
    int32_t timeoutSeconds = 300;
};

// Games outside 1 to 99 fall back to 50, and "2.5" rounds to the even 2 while its text is kept. A
// matching level entry replaces games and minutes, but one with 00 games is passed over:
// "020=00/10" followed by "020=06/20" gives 6 games and 20 minutes. Minutes of 00 in an entry mean
// the caller's remaining 60, not the 45 of G6. Remaining time also caps G6, so 90 with 20 left
// gives 20. Carry-over of 28 days turns it off, while 27 is kept.
const SettleCase kSettleCases[] = {
    {"GamesZeroDefaults", {{3, "0"}}, 20, 60, 0, 50, "50", 45},
    {"GamesHundredDefaults", {{3, "100"}}, 20, 60, 0, 50, "50", 45},
    {"GamesNinetyNineStays", {{3, "99"}}, 20, 60, 0, 99, "99", 45},
    {"GamesTextKeptWhole", {{3, "5 games"}}, 20, 60, 0, 5, "5 games", 45},
    {"GamesHalfToEven", {{3, "2.5"}}, 20, 60, 0, 2, "2.5", 45},
    {"GamesHugeDefaults", {{3, "99999999"}}, 20, 60, 0, 50, "50", 45},
    {"LowerCaseNCountsAsY", {{5, "n"}}, 20, 60, 0, 10, "10", 45, 3, "Y"},
    {"NTurnsCarryOverOff", {{5, "N"}}, 20, 60, 0, 10, "10", 45, 0, "N"},
    {"CarryOver28Off", {{4, "28"}}, 20, 60, 0, 10, "10", 45, 0},
    {"CarryOver27Kept", {{4, "27"}}, 20, 60, 0, 10, "10", 45, 27},
    {"ShortLevelEntryNeverMatches", {{13, "10=5/30"}}, 10, 60, 0, 10, "10", 45},
    {"LevelEntryMatches", {{13, "010=05/30"}}, 10, 60, 0, 5, "5", 30},
    {"LevelEntryWithoutMinutes", {{13, "050=03/00"}}, 50, 60, 0, 3, "3", 60},
    {"EarlierLevelEntryWins", {{13, "020=04/10"}, {15, "020=07/20"}}, 20, 60, 0, 4, "4", 10},
    {"LevelZeroGamesSkipped", {{13, "020=00/10"}, {14, "020=06/20"}}, 20, 60, 0, 6, "6", 20},
    {"LevelNoMatchKeepsG6", {{13, "030=04/10"}}, 20, 60, 0, 10, "10", 45},
    {"ZeroG6TakesRemaining", {{6, "0"}}, 20, 60, 0, 10, "10", 60},
    {"SecurityZeroIgnoresG6AndTable", {{13, "000=04/10"}}, 0, 60, 0, 10, "10", 60},
    {"MinutesCappedByRemaining", {{6, "90"}}, 20, 20, 0, 10, "10", 20},
    {"NegativeG6CountsAsNone", {{6, "-5"}}, 20, 60, 0, 10, "10", 60},
    {"SysopUnlimitedLowerCase", {{12, "y"}, {13, "020=04/10"}}, 20, 60, 1, 99, "99", 60},
    {"UnlimitedNeedsTheSysop", {{12, "Y"}}, 20, 60, 0, 10, "10", 45},
    {"SysopWithoutUnlimited", {{12, "N"}}, 20, 60, 1, 10, "10", 45},
    {"NoPromptLimit", {{2, "0"}}, 20, 60, 0, 10, "10", 45, 3, "Y", 0},
    {"PromptLimitThreeMinutes", {{2, "3"}}, 20, 60, 0, 10, "10", 45, 3, "Y", 180},
    {"PromptLimitNegativeIsNone", {{2, "-2"}}, 20, 60, 0, 10, "10", 45, 3, "Y", 0},
    {"PromptLimitFraction", {{2, "0.25"}}, 20, 60, 0, 10, "10", 45, 3, "Y", 15},
};

class SettleTest : public testing::TestWithParam<SettleCase> {};

TEST_P(SettleTest, Settles) {
    const SettleCase& c = GetParam();
    GameConfigLines lines = baseLines();
    // The cases use G numbers, which count from one, hence the shift.
    for (const auto& [g, text] : c.lines) lines.line[g - 1] = text;
    CallerData caller = baseCaller();
    caller.securityLevel = c.security;
    caller.minutesRemaining = c.minutesRemaining;
    caller.isSysop = c.isSysop;
    GameConfig config = settleGameConfig(lines, caller);
    EXPECT_EQ(config.gamesPerDay, c.games);
    EXPECT_EQ(config.gamesPerDayText, c.gamesText);
    EXPECT_EQ(config.gameMinutes, c.minutes);
    EXPECT_EQ(config.carryOverDays, c.carryOver);
    EXPECT_EQ(config.monthlyMaintenance, c.maintenance);
    // The limit is given in minutes and settled in seconds, so "0.25" gives 15. Zero and negative
    // values both end as 0, no limit.
    EXPECT_EQ(config.inputTimeoutSeconds, c.timeoutSeconds);
    EXPECT_EQ(config.visitStartMinute, 615);
}

INSTANTIATE_TEST_SUITE_P(GameConfig, SettleTest, testing::ValuesIn(kSettleCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The first entry is too short and the second has "-" where "=" belongs; both become the empty
// entry, so later matching cannot pick them up. The third shows that a sound entry keeps its place
// in the table, G15 being levelTable[2].
TEST(GameConfig, MalformedLevelEntriesAreEmptied) {
    GameConfigLines lines = baseLines();
    lines.line[12] = "10=5/30";
    lines.line[13] = "010-05/30";
    lines.line[14] = "010=05/30";
    GameConfig config = settleGameConfig(lines, baseCaller());
    EXPECT_EQ(config.levelTable[0], "000=00/00");
    EXPECT_EQ(config.levelTable[1], "000=00/00");
    EXPECT_EQ(config.levelTable[2], "010=05/30");
}

// Paths and periods pass through settling unchanged. The periods are counted from zero again:
// line[22] is blackoutPeriods[0] and line[26] is blackoutPeriods[4].
TEST(GameConfig, PathsAndBlackoutsAsRead) {
    GameConfigLines lines = baseLines();
    lines.line[22] = "1200/1300";
    GameConfig config = settleGameConfig(lines, baseCaller());
    EXPECT_EQ(config.topListTextPath, "NONE");
    EXPECT_EQ(config.hallOfFameTextCopyPath, "HOF.ASC");
    EXPECT_EQ(config.hallOfFameAnsiCopyPath, "HOF.ANS");
    EXPECT_EQ(config.blackoutPeriods[0], "1200/1300");
    EXPECT_EQ(config.blackoutPeriods[4], "XXXX/YYYY");
}

// The key has a fixed width of 30. "RED FOX" is filled up with 23 blanks, and the long name is cut
// after the ninth letter of its surname: 11 + 1 + 8 + 1 + 9 = 30.
TEST(GameConfig, PlayerKeyIsTheNameInCapitalsOfThirtyCharacters) {
    CallerData caller = baseCaller();
    EXPECT_EQ(settleGameConfig(baseLines(), caller).playerKey, "RED FOX                       ");
    caller.userName = "Bartholomew Aloysius Fitzgerald-Smythe";
    EXPECT_EQ(settleGameConfig(baseLines(), caller).playerKey, "BARTHOLOMEW ALOYSIUS FITZGERAL");
}

TEST(GameConfig, ReadsTwentySevenLinesAndCloses) {
    ConfigReader reader;
    reader.open = true;
    for (int i = 1; i <= 31; ++i) reader.lines.push_back("line " + std::to_string(i));
    reader.next = 4;
    GameConfigLines lines = readGameConfig(reader);
    EXPECT_EQ(lines.line[0], "line 5");
    EXPECT_EQ(lines.line[26], "line 31");
    EXPECT_FALSE(reader.open);
}

TEST(GameConfig, FileEndingEarlyIsInputPastEnd) {
    ConfigReader reader;
    reader.open = true;
    // 30 lines less the four already taken leave 26, one short of the 27 needed.
    reader.lines.assign(30, "1");
    reader.next = 4;
    // Caught by hand because both the number and the location of the error matter: the location is
    // what the error log shows the sysop.
    try {
        readGameConfig(reader);
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number, kErrInputPastEnd);
        EXPECT_EQ(error.location, kLocGameConfig);
    }
}

// For a sysop the built-in lines must give 99 games and all the remaining time, with no bulletins,
// no closed hours and an empty level table.
TEST(GameConfig, LocalDefaults) {
    CallerData caller = baseCaller();
    caller.isSysop = true;
    caller.minutesRemaining = 999;
    GameConfig config = settleGameConfig(localGameConfigLines(), caller);
    EXPECT_EQ(config.gamesPerDay, 99);
    EXPECT_EQ(config.gameMinutes, 999);
    EXPECT_EQ(config.topListTextPath, "NONE");
    EXPECT_EQ(config.topListAnsiPath, "NONE");
    for (const std::string& period : config.blackoutPeriods) EXPECT_EQ(period, "XXXX/YYYY");
    for (const std::string& entry : config.levelTable) EXPECT_EQ(entry, "000=00/00");
}

// Local runs: the built-in lines for LOCAL alone, else the named file with its door lines
// skipped (six of them for a GTUSER.BBS drop file).
TEST(GameConfig, LocalRunTakesTheNamedFile) {
    Harness h;
    harnessInit(h, {.local = true, .copyDataFiles = false});
    std::string gameLines;
    for (int g = 1; g <= 27; ++g) gameLines += "G" + std::to_string(g) + "\r\n";
    writeTestFile("door.cfg", "C:\\DOOR.SYS\r\nBBS\r\nJane\r\nDoe\r\n" + gameLines);
    writeTestFile("gt.cfg", "C:\\GTUSER.BBS\r\nBBS\r\nJane\r\nDoe\r\n1\r\n2\r\n" + gameLines);
    // "0" is G1 of the built-in lines, while "G1" shows that the named file was read from the
    // right line. A line count off by one would show "Doe", "2" or "G2" instead. The word "/FD" is
    // a switch and must not be taken for a file name.
    struct Case {
        const char* commandLine;
        const char* g1;
    } cases[] = {
        {"LOCAL", "0"}, {"/FD LOCAL", "0"}, {"door.cfg LOCAL", "G1"}, {"gt.cfg LOCAL /5", "G1"}};
    for (const Case& c : cases) {
        h.door.commandLine = c.commandLine;
        // A fresh reader for each case, so that none starts with the lines or position left by the
        // one before.
        h.door.config = ConfigReader{};
        EXPECT_EQ(gameConfigLinesForRun(h.door).line[0], c.g1) << c.commandLine;
    }
    // A named file that is missing is an error; the run must not fall back quietly on the built-in
    // lines.
    h.door.commandLine = "missing.cfg LOCAL";
    EXPECT_THROW(gameConfigLinesForRun(h.door), RuntimeError);
}

}  // namespace
