// What setup writes for each BBS: every node's configuration, read as the game reads it,
// names the node's drop file where that BBS writes it and gives each of its security levels
// its line of the level table; the door entry names the door's command as its recipe says.
#include "setup/setup_plan.h"

#include <gtest/gtest.h>

#include "door/door.h"
#include "dropfile/caller_data.h"
#include "game/game_config.h"
#include "platform/files.h"
#include "support/file_faults.h"

namespace {

FileOperations& disk = testFileOperations();

// Read from the data directory when the tests run, not copied here, so a change to the shipped
// sample is met by these tests at once.
std::string shippedSample() {
    return readWholeFile(disk, std::string(LEXIDIE_DATA_DIR) + "/lexidie.cfg", 0);
}

// Two nodes are asked for, which is why the planned folders below hold node1.cfg and node2.cfg.
SetupRequest requestFor(std::string_view bbs, const std::string& bbsFolder) {
    return {.folder = "/srv/lexidie",
            .bbs = findBbsProfile(bbs),
            .bbsFolder = bbsFolder,
            .nodes = 2,
            .program = "/usr/games/lexidie"};
}

// What a caller of one security level should be granted. The answer depends on the BBS as well as
// the level: 10 gives 30 minutes under wwiv but 60 under synchronet, and 99 gives 120 under envy
// but 60 under enigma.
struct Level {
    int16_t level;
    int gamesPerDay;
    int gameMinutes;  // for a caller with 120 minutes left
};

struct BbsCase {
    std::string_view bbs;
    std::string bbsFolder;
    // Given in full because folder layout and letter case both differ: wwiv has
    // /wwiv/e/2/temp/door.sys where synchronet has /sbbs/node2/DOOR.SYS.
    std::string node2DropFile;
    std::vector<Level> levels;
    std::vector<std::string> entryHas;  // texts the door entry holds
};

// The table is built on the first call and lives until the program ends, so both tests can share
// it by reference.
const std::vector<BbsCase>& bbsCases() {
    static const std::vector<BbsCase> cases = {
        {"",
         "/bbs",
         "/bbs/node2/DOOR.SYS",
         {{10, 3, 30},
          {25, 5, 45},
          {30, 5, 45},
          {50, 3, 30},
          {99, 10, 120},
          {100, 10, 120},
          {20, 3, 60}},
         {"/usr/games/lexidie /srv/lexidie/nodeN.cfg /FD /CD"}},
        {"synchronet",
         "/sbbs",
         "/sbbs/node2/DOOR.SYS",
         {{50, 3, 30}, {99, 10, 120}, {10, 3, 60}},
         {"/usr/games/lexidie /srv/lexidie/node%#.cfg /FD\n",
          "Start-up Directory         /srv/lexidie\n", "Modify User Data           Yes",
          "touch /sbbs/ctrl/recycle.term"}},
        {"wwiv",
         "/wwiv",
         "/wwiv/e/2/temp/door.sys",
         {{10, 3, 30}, {50, 3, 60}},
         {"/usr/games/lexidie /srv/lexidie/node%N.cfg /FD /CD\n", "STDIO", "Multi user    Yes",
          "/FD /CD /UTF8"}},
        {"enigma",
         "/opt/enigma-bbs",
         "/opt/enigma-bbs/drop/node2/DOOR.SYS",
         {{10, 3, 30}, {30, 5, 45}, {100, 10, 120}, {99, 3, 60}},
         {R"(cmd: "/usr/games/lexidie", args: [ "/srv/lexidie/node{node}.cfg", "/FD" ],)",
          R"(cwd: "/srv/lexidie", io: "stdio" } })", R"("/FD", "/UTF8" ])", R"(encoding: "utf8")"}},
        {"envy",
         "/srv/envy",
         "/srv/envy/tmp/2/door.sys",
         {{10, 3, 30}, {25, 5, 45}, {99, 10, 120}, {30, 3, 60}},
         {"/srv/envy/data/doors.toml", R"(script = "/srv/lexidie/run-lexidie")",
          R"(script = "/srv/lexidie/run-lexidie-utf8")"}},
    };
    return cases;
}

TEST(SetupPlan, EachBbsNodeConfigurationNamesItsDropFileAndLevels) {
    const std::string sample = shippedSample();
    const std::vector<std::string> sampleLines = splitLines(sample);
    for (const BbsCase& c : bbsCases()) {
        // Node 2 is used so that a path with the node number fixed at 1 would be noticed.
        const std::vector<std::string> lines =
            splitLines(nodeConfig(sample, requestFor(c.bbs, c.bbsFolder), 2));
        // The configuration is read by line position, so a line added or lost would shift every
        // later setting. The assertion also protects the fixed indexes below, which reach 32.
        ASSERT_EQ(lines.size(), sampleLines.size()) << c.bbs;
        EXPECT_EQ(lines[0], c.node2DropFile) << c.bbs;
        // The door lines after the first and the notes are the sample's.
        for (size_t i : {1u, 2u, 3u, 31u, 32u})
            EXPECT_EQ(lines[i], sampleLines[i]) << c.bbs << " line " << i + 1;
        for (const Level& level : c.levels) {
            // Indexes 0 to 3 are the door lines, so the game's own settings are read from index 4,
            // and each level starts there afresh. Going through the game's reader and
            // settleGameConfig tests what a caller really gets, not just the text of the lines.
            ConfigReader reader{.open = true, .path = "node2.cfg", .lines = lines, .next = 4};
            CallerData caller;
            caller.userName = "JOHN DOE";
            caller.securityLevel = level.level;
            // The expected gameMinutes in the table hold for this remaining time only.
            caller.minutesRemaining = 120;
            const GameConfig config = settleGameConfig(readGameConfig(reader), caller);
            EXPECT_EQ(config.gamesPerDay, level.gamesPerDay) << c.bbs << " " << level.level;
            EXPECT_EQ(config.gameMinutes, level.gameMinutes) << c.bbs << " " << level.level;
        }
    }
}

TEST(SetupPlan, EachBbsEntryGivesTheDoorsCommand) {
    for (const BbsCase& c : bbsCases()) {
        const std::string entry = doorEntry(requestFor(c.bbs, c.bbsFolder));
        for (const std::string& text : c.entryHas)
            EXPECT_NE(entry.find(text), std::string::npos) << c.bbs << ": " << text << "\n"
                                                           << entry;
        // An @ that survives means that a mark in the recipe was not replaced by its value.
        EXPECT_EQ(entry.find('@'), std::string::npos) << c.bbs << ": a mark left\n" << entry;
        // Whatever the BBS, the entry must also show how to start the door locally from its own
        // folder.
        EXPECT_NE(entry.find("cd /srv/lexidie && /usr/games/lexidie LOCAL\n"), std::string::npos);
    }
}

TEST(SetupPlan, TheFolderHoldsTheDataOneFilePerNodeAndTheBbsWrappers) {
    // The short texts show which field a planned file was filled from. The sample has to be the
    // real one, because the node configurations are made from its lines.
    const InstalledData data = {"dictionary", "index", "instructions", shippedSample()};
    struct Case {
        std::string_view bbs;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"wwiv", {"LEXIDIE.DIC", "LEXIDIE.DIX", "LEXIDIE.INS", "node1.cfg", "node2.cfg"}},
        {"envy",
         {"LEXIDIE.DIC", "LEXIDIE.DIX", "LEXIDIE.INS", "node1.cfg", "node2.cfg", "run-lexidie",
          "run-lexidie-utf8"}},
    };
    for (const Case& c : cases) {
        const std::vector<PlannedFile> files = planDoorFolder(requestFor(c.bbs, "/bbs"), data);
        std::vector<std::string> names;
        for (const PlannedFile& file : files) names.push_back(file.name);
        // The order is compared as well as the names, because the checks below pick files by
        // index.
        EXPECT_EQ(names, c.names) << c.bbs;
        EXPECT_EQ(files[0].content, "dictionary");
        EXPECT_EQ(files[2].content, "instructions");
        // Executable must be true for the wrappers and false for everything else, so both
        // directions are checked.
        for (const PlannedFile& file : files)
            EXPECT_EQ(file.executable, file.name.starts_with("run-")) << file.name;
    }
    const std::vector<PlannedFile> envy = planDoorFolder(requestFor("envy", "/bbs"), data);
    // Three data files, two node files and run-lexidie take indexes 0 to 5, so 6 is
    // run-lexidie-utf8. The shell replaces $1 with the node number, so 2 selects node2.cfg, and
    // exec puts the door in the shell's own process.
    EXPECT_EQ(envy[6].content,
              "#!/bin/sh\n"
              "# Envy starts this in its own folder with the node number as the only argument.\n"
              "cd /srv/lexidie && exec /usr/games/lexidie \"node$1.cfg\" /FD /UTF8\n");
}

// The line ends of the sample must carry over to the result, including the lines that setup
// replaces.
TEST(SetupPlan, ASampleWithCrLfLinesGivesConfigurationsWithCrLf) {
    std::string sample;
    for (const std::string& line : splitLines(shippedSample())) sample += line + "\r\n";
    const std::string config = nodeConfig(sample, requestFor("wwiv", "/wwiv"), 1);
    // The path is 23 characters long, so 25 takes in its CR and LF too.
    EXPECT_EQ(config.substr(0, 25), "/wwiv/e/1/temp/door.sys\r\n");
    // Visits each LF in turn and looks at the byte before it; the first LF is at 24, so its CR
    // must be at 23.
    for (size_t at = config.find('\n'); at != std::string::npos; at = config.find('\n', at + 1))
        ASSERT_EQ(config[at - 1], '\r') << at;
}

}  // namespace
