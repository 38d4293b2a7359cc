// The shipped sample configuration as a new sysop uses it: only line 1 changed to the drop
// file (the shipped test caller's DOOR.SYS), a whole visit leaves nothing in TRELIS.ERR at any
// hour, and every security level the README's BBS recipes give finds its line of the level
// table.
#include <gtest/gtest.h>

#include <filesystem>

#include "door/door.h"
#include "game/game_config.h"
#include "platform/files.h"
#include "platform/text.h"
#include "records/player_file.h"
#include "records/player_record.h"
#include "support/fault_visits.h"
#include "support/file_faults.h"

namespace {

FileOperations& disk = testFileOperations();

std::string shipped(const std::string& name) {
    return readWholeFile(disk, std::string(LEXIDIE_DATA_DIR) + "/" + name, 0);
}

std::vector<std::string> sampleLines() {
    return splitLines(shipped("lexidie.cfg"));
}

std::string sampleFor(const std::string& dropFile) {
    std::vector<std::string> lines = sampleLines();
    lines.at(0) = dropFile;
    return crlf(lines);
}

TEST(SampleConfiguration, AWholeVisitLogsNothingAtAnyHour) {
    // Last month's players: the visit also runs the monthly maintenance and its copies.
    const Files seed = {
        {"node1.cfg", sampleFor("DOOR.SYS")},
        {"DOOR.SYS", shipped("DOOR.SYS.sample")},
        {kPlayerFileName, encodePlayerRecord(PlayerRecord{"02", padRight("OWL", kPlayerNameLength),
                                                          300, 4, "02-20-26", 1})},
    };
    const VisitCase visit = {.name = "the sample",
                             .local = false,
                             .commandLine = "node1.cfg /FD",
                             .environment = {},
                             .seed = nullptr,
                             .steps = wholeGame()};
    for (int hhmm : {0, 330, 1200, 2330}) {
        const LocalTime start{2026, 3, 14, hhmm / 100, hhmm % 100, 0, 0};
        const VisitOutcome outcome = runFaultVisit(visit, seed, FileFaultPlan{}, "", start);
        EXPECT_EQ(outcome.code, 0) << hhmm;
        EXPECT_EQ(outcome.files.count("TRELIS.ERR"), 0u)
            << hhmm << ": " << outcome.files.at("TRELIS.ERR");
        // The visit went all the way: the caller's record, the bulletins and the hall-of-fame
        // copies in the door folder.
        const std::string players = outcome.files.at(kPlayerFileName);
        ASSERT_EQ(players.size(), kPlayerRecordSize) << hhmm;
        EXPECT_EQ(decodePlayerRecord(players).name, padRight("JOHN DOE", kPlayerNameLength));
        for (const char* made : {"LEXTOP.TXT", "LEXTOP.ANS", "HALLFAME.TXT", "HALLFAME.ANS"})
            EXPECT_EQ(outcome.files.count(made), 1u) << hhmm << ": " << made;
    }
}

TEST(SampleConfiguration, EveryRecipeLevelHasItsLine) {
    struct Case {
        int16_t level;
        int gamesPerDay;
        int gameMinutes;
    };
    // ENiGMA's 10, 30 and 100; Synchronet's 50 for new users and 99 for the sysop; Envy's 25
    // (its 10 and 99 as above); 20 has no line and gets the sample's 3 game sets and 60
    // minutes. The caller has 120 minutes left.
    const Case cases[] = {{10, 3, 30},   {30, 5, 45}, {100, 10, 120}, {50, 3, 30},
                          {99, 10, 120}, {25, 5, 45}, {20, 3, 60}};
    for (const Case& c : cases) {
        ConfigReader reader{.open = true, .path = "lexidie.cfg", .lines = sampleLines(), .next = 4};
        const GameConfigLines lines = readGameConfig(reader);
        CallerData caller;
        caller.userName = "JOHN DOE";
        caller.securityLevel = c.level;
        caller.minutesRemaining = 120;
        const GameConfig config = settleGameConfig(lines, caller);
        EXPECT_EQ(config.gamesPerDay, c.gamesPerDay) << c.level;
        EXPECT_EQ(config.gameMinutes, c.gameMinutes) << c.level;
    }
}

}  // namespace
