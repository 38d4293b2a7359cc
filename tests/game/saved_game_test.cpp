/*
 * Checks how a saved game is named, written, claimed, restored and refused. fillCard builds one
 * card in memory and goldenText spells out the file it must produce, so the two have to change
 * together. The tests that reach the disk set the caller first, because the file name comes from
 * the player key and record number, and they claim the saved game before restoring or discarding
 * it. Refusals are tested in two ways: parseSavedGame on a text alone, and restoreGame inside
 * harnessRun, where the file left on disk and the line in TRELIS.ERR are checked as well.
 */
#include "game/saved_game.h"

#include <gtest/gtest.h>

#include <set>

#include "engine_fixture.h"
#include "game/game_config.h"
#include "game/game_locations.h"
#include "game/print.h"
#include "game/totals.h"
#include "game/turn_loop.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "support/file_faults.h"

namespace {

// The last line gets its line end too, and no lines at all give an empty text, which is the first
// case of the truncation test.
std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// A three-game card: 7 in "2" of game 1, "C" 50 / zeroed / 50, 25 in "D" of game 3, the
// 100-point bonus won this turn, the dice after their second throw.
void fillCard(Game& game) {
    GameState& s = game.state;
    s.games = 3;
    s.gamesText = "3";
    // Fills a cell directly, without the turn loop. The score and its cell text must agree: 7
    // becomes "}  7}". A category zeroed by the player reads "}  0}", which is not the same as an
    // open cell, "...".
    auto place = [&](int g, char key, int16_t score) {
        s.sheets[g - 1].score[categoryIndex(key)] = score;
        s.sheets[g - 1].cell[categoryIndex(key)] = "}" + formatNumber(score, 3) + "}";
    };
    place(1, '2', 7);
    place(1, 'C', 50);
    place(2, 'C', 0);
    place(3, 'C', 50);
    place(3, 'D', 25);
    s.bonus100 = 100;
    s.bonusThisTurn = 1;
    // One move for each of the five cells placed above; place() does not count them itself.
    s.moves = 5;
    s.dice.rollNumber = 2;
    setDice(game, "FREYAC?");
    // Has to come after the scores and the bonus are set, since the totals are worked out from
    // them: the lower total of game 1 is 50 + 100 = 150, and with the 7 above its grand total is
    // 157.
    computeTotals(s);
}

std::string goldenText() {
    std::vector<std::string> lines = {" 7 ", " 0 ", " 0 "};
    for (int i = 0; i < 27; ++i) lines.push_back(" 0 ");
    for (const char* l : {" 50 ", " 0 ", " 50 ", " 0 ", " 0 ", " 25 "}) lines.push_back(l);
    for (const char* l : {"}  7}", "...", "..."}) lines.push_back(l);
    for (int i = 0; i < 27; ++i) lines.push_back("...");
    for (const char* l : {"} 50}", "}  0}", "} 50}", "...", "...", "} 25}"}) lines.push_back(l);
    for (const char* l :
         {" 7 ",   " 0 ", " 0 ",   // upper subtotals
          " 0 ",   " 0 ", " 0 ",   // upper bonus
          " 7 ",   " 0 ", " 0 ",   // upper totals
          " 150 ", " 0 ", " 75 ",  // lower totals
          " 157 ", " 0 ", " 75 ",  // grand totals
          "F",     "R",   "E",    "Y", "A", "C", "?", " 2 ", " 1 ", " 100 ", " 5 ", " 3 "})
        lines.push_back(l);
    return crlf(lines);
}

// The name goes through settleGameConfig rather than straight into playerKey, so the tests use the
// key that the game's own settings code makes of it.
void setCaller(Game& game, const std::string& name, int record) {
    CallerData caller;
    caller.userName = name;
    game.config.playerKey = settleGameConfig(localGameConfigLines(), caller).playerKey;
    game.playerRecordNumber = static_cast<int16_t>(record);
}

TEST(SavedGame, FileNames) {
    // The stem is the first eight characters in capitals, with Z for anything that is not a letter
    // and for padding: "O'Brien-" gives OZBRIENZ. Records up to 999 are three decimal digits. From
    // 1000 on the extension counts in base 36 starting at A00, so 1037 is 37 further, 1 * 36 + 1,
    // and gives A11.
    struct Case {
        const char* name;
        int record;
        const char* file;
    } cases[] = {{"Red Fox", 12, "REDZFOXZ.012"},      {"BO", 5, "BOZZZZZZ.005"},
                 {"123", 7, "ZZZZZZZZ.007"},           {"O'Brien-Smith", 999, "OZBRIENZ.999"},
                 {"Bartholomew", 123, "BARTHOLO.123"}, {"BO", 1000, "BOZZZZZZ.A00"},
                 {"BO", 1037, "BOZZZZZZ.A11"},         {"BO", 32767, "BOZZZZZZ.YIF"}};
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    for (const Case& c : cases) {
        setCaller(*e.game, c.name, c.record);
        EXPECT_EQ(savedGameName(*e.game), c.file) << c.name << " " << c.record;
        EXPECT_TRUE(isSavedGameName(c.file)) << c.file;
    }
    // The start-up's sweep takes temporary files of these names for the door's own.
    for (const char* other : {"NOTES.TXT", "LEXIDIE.USR", "redzfoxz.012", "REDZFOXZ.",
                              "REDZFOX.012", "REDZFOXZ.012.lexidie-tmp"})
        EXPECT_FALSE(isSavedGameName(other)) << other;
}

TEST(SavedGame, EveryRecordNumberHasItsOwnName) {
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    setCaller(*e.game, "BO", 1);
    std::set<std::string> names;
    for (int record = 1; record <= 32767; ++record) {
        e.game->playerRecordNumber = static_cast<int16_t>(record);
        std::string name = savedGameName(*e.game);
        ASSERT_EQ(name.size(), 12u);
        // insert() reports false for a name already in the set, so two records sharing a file name
        // stop the test at the second one.
        ASSERT_TRUE(names.insert(name).second) << name;
    }
}

TEST(SavedGame, WritesTheNinetyNineLines) {
    Engine e;
    engineInit(e, 3, {.copyDataFiles = false});
    fillCard(*e.game);
    setCaller(*e.game, "Red Fox", 12);
    saveGame(*e.game);
    EXPECT_EQ(readTestFile("REDZFOXZ.012"), goldenText());
}

TEST(SavedGame, RestoreGivesBackTheCardAndKeepsTheFileUntilTheSetIsOver) {
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    Game& game = *e.game;
    setCaller(game, "Red Fox", 12);
    writeTestFile("REDZFOXZ.012", goldenText());
    ASSERT_TRUE(claimSavedGame(game));
    restoreGame(game);
    // Restoring must not remove the file: if the visit is cut off after this point, the set is
    // still there to resume.
    EXPECT_EQ(readTestFile("REDZFOXZ.012"), goldenText());
    EXPECT_EQ(savedGameText(game.state), goldenText());
    EXPECT_EQ(game.state.games, 3);
    // gamesText is not part of the saved text, so the comparison above would not notice if the
    // restore failed to set it.
    EXPECT_EQ(game.state.gamesText, "3");
    EXPECT_EQ(game.state.sheets[1].score[kCategoryC], 0);
    EXPECT_EQ(game.state.dice.shown[6], "?");

    // The turn goes on: the next throw is the third, and then the words are asked for.
    lineQueueInput(e.h.door.line, "1\r");
    EXPECT_EQ(dicePrompt(game), TurnStep::DicePrompt);
    EXPECT_EQ(game.state.dice.rollNumber, 3);
    // Only one line of input was queued, and the throw used it; with the roll number at 3 the
    // prompt moves on to the words.
    EXPECT_EQ(dicePrompt(game), TurnStep::WordPrompt);

    // A new save takes the resumed file's place; a set that ends removes it.
    saveGame(game);
    EXPECT_EQ(readTestFile("REDZFOXZ.012"), savedGameText(game.state));
    // The set is claimed afresh after the save, before it is discarded.
    ASSERT_TRUE(claimSavedGame(game));
    discardSavedGame(game);
    EXPECT_FALSE(fileExists("REDZFOXZ.012"));
}

TEST(SavedGame, ListInputToleratesBlanksAndAMissingLastLineEnd) {
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    std::string text = goldenText();
    // " 7 " becomes "   7", so the blank after the number goes as well. The resize below then
    // drops the final CR LF.
    text.replace(0, 3, "   7");  // more blanks around the first number
    text.resize(text.size() - 2);
    auto state = parseSavedGame(text, e.game->state, e.game->tables);
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->sheets[0].score[0], 7);
    EXPECT_EQ(state->games, 3);
}

struct Damage {
    const char* name;
    int line;  // 1-99, 0 = the whole text below replaces the file
    const char* text;
};

const Damage kDamages[] = {
    {"Empty", 0, ""},
    {"Garbage", 0, "\x01\xff garbage\r\nnot a saved game\r\n"},
    {"ScoreNotANumber", 1, "seven"},
    {"ScoreBeyond16Bits", 1, " 40000 "},
    {"GamesFour", 99, " 4 "},
    {"GamesZero", 99, " 0 "},
    {"RollNumberZero", 95, " 0 "},
    {"RollNumberFour", 95, " 4 "},
    {"MovesAtTheEndOfTheSet", 98, " 36 "},
    {"MovesNegative", 98, "-1 "},
    {"BonusFlagTwo", 96, " 2 "},
    {"BonusNegative", 97, "-100 "},
    {"BonusBeyondOneATurn", 97, " 3700 "},
    {"UpperBonusNot35", 76, " 20 "},
    {"CellNotItsScore", 37, "} 99}"},
    {"CellWithEscapes", 37, "\x1b[2J"},
    {"LetterNotOnItsDie", 88, "Q"},
    {"DieShowsTwoLetters", 88, "FA"},
    {"OpenCWithAScore", 67, "} -1}"},
};

class DamagedSavedGame : public testing::TestWithParam<Damage> {};

TEST_P(DamagedSavedGame, IsMovedAsideAndReportedOnce) {
    const Damage& d = GetParam();
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    Game& game = *e.game;
    setCaller(game, "Red Fox", 12);
    std::string text = d.text;
    if (d.line > 0) {
        std::vector<std::string> lines = splitLines(goldenText());
        lines.resize(99);
        lines[d.line - 1] = d.text;
        text = crlf(lines);
    }
    writeTestFile("REDZFOXZ.012", text);
    // harnessRun returns 0 here, whereas a restore that succeeds gives -1, as the read error test
    // below shows. A failed ASSERT_TRUE leaves only the lambda, so the checks after it still run.
    int code = harnessRun(e.h, [&](Door&) {
        ASSERT_TRUE(claimSavedGame(game));
        restoreGame(game);
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(fileExists("REDZFOXZ.012"));
    // The bytes are kept exactly as they were found, under the old name with .BAD added.
    EXPECT_EQ(readTestFile("REDZFOXZ.012.BAD"), text);
    std::vector<std::string> log = splitLines(readTestFile("TRELIS.ERR"));
    ASSERT_EQ(log.size(), 1u);
    // Whatever the damage, from an empty file to one wrong value, the log shows the same error
    // number and location.
    EXPECT_NE(log[0].find(std::to_string(kErrInputPastEnd)), std::string::npos) << log[0];
    EXPECT_NE(log[0].find(std::to_string(kLocSavedGameRead)), std::string::npos) << log[0];
}

INSTANTIATE_TEST_SUITE_P(SavedGame, DamagedSavedGame, testing::ValuesIn(kDamages),
                         [](const auto& param) { return std::string(param.param.name); });

// A damaged file moved aside earlier is evidence the sysop may still want: the next one takes
// the next free name.
TEST(SavedGame, ASecondDamagedSaveNeverReplacesTheFirst) {
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    Game& game = *e.game;
    setCaller(game, "Red Fox", 12);
    // The first name has no digit and the next is .BAD2, so with both taken the third file must
    // become .BAD3.
    writeTestFile("REDZFOXZ.012.BAD", "the first");
    writeTestFile("REDZFOXZ.012.BAD2", "the second");
    writeTestFile("REDZFOXZ.012", "the third");
    int code = harnessRun(e.h, [&](Door&) {
        ASSERT_TRUE(claimSavedGame(game));
        restoreGame(game);
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(fileExists("REDZFOXZ.012"));
    EXPECT_EQ(readTestFile("REDZFOXZ.012.BAD"), "the first");
    EXPECT_EQ(readTestFile("REDZFOXZ.012.BAD2"), "the second");
    EXPECT_EQ(readTestFile("REDZFOXZ.012.BAD3"), "the third");
}

// The disk failing a read says nothing of the file: it stays for the next visit, which
// resumes it.
TEST(SavedGame, AReadErrorLeavesTheFileForTheNextVisit) {
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    Game& game = *e.game;
    setCaller(game, "Red Fox", 12);
    fillCard(game);
    const std::string text = savedGameText(game.state);
    writeTestFile("REDZFOXZ.012", text);
    int code = harnessRun(e.h, [&](Door&) {
        ASSERT_TRUE(claimSavedGame(game));
        // Set after the claim, so that the injected EIO meets the reads of restoreGame and not
        // those of claimSavedGame.
        fileFaultPlan = FileFaultPlan{.readAt = 1, .readError = EIO};
        restoreGame(game);
    });
    // The plan is global and outlives the lambda; it has to be cleared before the second restore,
    // which must be able to read the file.
    fileFaultPlan = FileFaultPlan{};
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readTestFile("REDZFOXZ.012"), text);
    EXPECT_FALSE(fileExists("REDZFOXZ.012.BAD"));
    std::vector<std::string> log = splitLines(readTestFile("TRELIS.ERR"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(std::to_string(kErrDeviceIoError)), std::string::npos) << log[0];

    // Moves and games are changed from what the file holds, so the match at the end proves that
    // the card came from disk and was not simply left over in memory.
    game.state.moves = 0;
    game.state.games = 1;
    EXPECT_EQ(harnessRun(e.h,
                         [&](Door&) {
                             ASSERT_TRUE(claimSavedGame(game));
                             restoreGame(game);
                         }),
              -1);
    EXPECT_EQ(savedGameText(game.state), text);
}

TEST(SavedGame, TruncatedAtEveryLine) {
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    std::vector<std::string> lines = splitLines(goldenText());
    // Runs from no lines to 98, where only the number of games is missing. Losing just the last
    // line end is accepted, as the list input test shows.
    for (size_t keep = 0; keep < lines.size(); ++keep) {
        std::vector<std::string> part(lines.begin(), lines.begin() + static_cast<long>(keep));
        EXPECT_FALSE(parseSavedGame(crlf(part), e.game->state, e.game->tables).has_value())
            << keep << " lines";
    }
}

TEST(SavedGame, GamesNotInPlayMustBeEmpty) {
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    std::vector<std::string> lines = splitLines(goldenText());
    lines[98] = " 2 ";  // game 3 holds scores but is not in play
    EXPECT_FALSE(parseSavedGame(crlf(lines), e.game->state, e.game->tables).has_value());
}

}  // namespace
