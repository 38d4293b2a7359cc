// The start-up order, run in-process: a local run from the title to the exit, and the
// run-time errors of the start-up reported in TRELIS.ERR.
#include "game/main_sequence.h"

#include <gtest/gtest.h>

#include "game/game_locations.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "support/harness.h"

namespace {

// One element for each error reported, as each takes one line in the file.
std::vector<std::string> errorLog() {
    return splitLines(readTestFile("TRELIS.ERR"));
}

// The shortest full run: no instructions, two games asked for, then quitting at the first dice
// prompt. The fixed seed keeps the dice the same each time.
TEST(MainSequence, LocalRunWithBuiltInSettingsPlaysAndQuits) {
    Harness h;
    harnessInit(h, {.local = true});
    h.door.commandLine = "LOCAL";
    expectConsole(h, "Want Instructions?", {"N"});
    expectConsole(h, "How Many Games (1-3):", {"2", "\r"});
    expectConsole(h, "Change Which Dice:", {"q", "\r"});
    EXPECT_EQ(runLexidie(h.door, seededRandom(5)), 0);
    // All three scripted prompts were reached and answered, so the run did not end early with a
    // good exit code.
    EXPECT_EQ(h.consoleNext, 3u);
    EXPECT_EQ(h.door.state.programName, "LEXIDIE");
    EXPECT_FALSE(fileExists("TRELIS.ERR"));
}

TEST(MainSequence, StartUpErrorsAreReportedWithTheirPlace) {
    struct Case {
        const char* name;
        const char* commandLine;
        bool dataFiles;
        int16_t number;
        int16_t location;
    } cases[] = {
        {"NoIndex", "LOCAL", false, kErrFileNotFound, kLocDictionaryIndex},
        {"ShortConfig", "short.cfg LOCAL", true, kErrInputPastEnd, kLocGameConfig},
    };
    for (const Case& c : cases) {
        Harness h;
        harnessInit(h, {.local = true, .copyDataFiles = c.dataFiles});
        // Four door lines leave two for the game, G1 and G2, so reading runs out at G3. The file
        // is written in both cases, but only the second names it.
        writeTestFile("short.cfg", "DOOR.SYS\r\nBBS\r\nJane\r\nDoe\r\n0\r\n5\r\n");
        h.door.commandLine = c.commandLine;
        runLexidie(h.door, seededRandom(5));
        std::vector<std::string> log = errorLog();
        // Exactly one line: the error is reported once, and log[0] is there for the checks on its
        // number and place.
        ASSERT_EQ(log.size(), 1u) << c.name;
        EXPECT_NE(log[0].find(std::to_string(c.number)), std::string::npos) << log[0];
        EXPECT_NE(log[0].find("Line " + std::to_string(c.location)), std::string::npos) << log[0];
    }
}

}  // namespace
