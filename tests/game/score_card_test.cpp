/*
 * Draws the score card on the engine's screen and compares characters, positions and colours with
 * what a caller should see. The full form of drawCard lays out the frame, labels and cells, its
 * short form renews only part of that, and refreshScreen also fills in totals, dice and high score
 * from the game's state. Rows and columns count from 1. The last test reads the line instead of
 * the screen, since a caller without ANSI gets the card as lines of text, and only once
 * updatePlainCaller runs.
 */
#include "game/score_card.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "display/display.h"
#include "engine_fixture.h"
#include "game/print.h"
#include "game/totals.h"
#include "game/version.h"
#include "support/caller_terminal.h"

namespace {

constexpr uint8_t kFullBlock = 219;
constexpr uint8_t kLowerHalfBlock = 220;

// Packs two colours as a screen cell holds them: foreground in the low four bits, background in
// the high four. White on red is attr(15, 4) = 15 + 64 = 79. A foreground above 15 would spill
// into the background.
uint8_t attr(int foreground, int background) {
    return static_cast<uint8_t>(foreground | (background << 4));
}

struct CellText {
    int row;
    int column;
    std::string text;
    uint8_t attribute;
};

// The text's own length decides how many cells are read, so blanks at its end are compared too.
// Checking the attribute of each cell gives meaning even to a text of blanks: in attr(7, 7) it is
// a solid grey bar.
void expectTexts(const Game& game, const std::vector<CellText>& texts) {
    const Screen& screen = game.door.console.screen;
    for (const CellText& t : texts) {
        EXPECT_EQ(consoleText(game, t.row, t.column, static_cast<int>(t.text.size())), t.text)
            << "row " << t.row << " column " << t.column;
        for (size_t i = 0; i < t.text.size(); ++i)
            EXPECT_EQ(screenCell(screen, t.row, t.column + static_cast<int>(i)).attr, t.attribute)
                << "row " << t.row << " column " << t.column + i;
    }
}

// Both end columns are included, so equal ones check a single cell, as for the upright pieces of
// the frame. The colour is fixed to the frame's blue on black.
void expectBlocks(const Game& game, int row, int firstColumn, int lastColumn, uint8_t ch) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
        Cell cell = screenCell(game.door.console.screen, row, column);
        EXPECT_EQ(cell.ch, ch) << "row " << row << " column " << column;
        EXPECT_EQ(cell.attr, attr(1, 0)) << "row " << row << " column " << column;
    }
}

TEST(ScoreCard, FullDrawingOfOneGame) {
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    Game& game = *e.game;
    drawCard(game, true);
    const std::string title =
        std::string("    L  E  X  I  D  I  E        v ") + kVersionText + "      ";
    expectTexts(game, {
                          {1, 2, "Game Number---->    1", attr(11, 0)},
                          {1, 37, title, attr(15, 4)},
                          {3, 66, "Your HiScore", attr(11, 0)},
                          {6, 66, "Current Score", attr(11, 0)},
                          {8, 7, "Total Score   ...  ...  ...", attr(13, 0)},
                          {9, 13, "Bonus   ...  ...  ...", attr(13, 0)},
                          {9, 39, "[      Mins Remaining ]", attr(11, 0)},
                          {9, 66, "Dice Roll:", attr(11, 0)},
                          {10, 7, "Upper Total   ...  ...  ...", attr(13, 0)},
                          {12, 38, "     ", attr(7, 7)},
                          {15, 74, "     ", attr(7, 7)},
                          {19, 14, "Bonus ....", attr(13, 0)},
                          {20, 8, "Total Score  ...  ...  ...", attr(13, 0)},
                          {21, 8, "Upper Total  ...  ...  ...", attr(13, 0)},
                          {23, 7, "Grand Totals .... .... ....", attr(13, 0)},
                      });
    // Category lines: 20 visible label characters, then the three cells.
    EXPECT_EQ(consoleText(game, 3, 1, 33), "(2) 2-Letter Word   ...  ...  ...");
    // D is the twelfth category, yet stands 15 rows below the first, because rows 8 to 11 hold the
    // upper totals and a gap: 3 + 11 + 4 = 18.
    EXPECT_EQ(consoleText(game, 18, 1, 33), "(D) Chance          ...  ...  ...");
    EXPECT_EQ(consoleText(game, 17, 1, 20), "(C) LEXIDIES        ");
    EXPECT_EQ(screenCell(game.door.console.screen, 3, 1).attr, attr(10, 0));
    EXPECT_EQ(consoleText(game, 3, 38, 24), "(0) or (Z)ero a Category");
    EXPECT_EQ(consoleText(game, 7, 38, 23), "(-) or (Q)uit/Save Game");
    EXPECT_EQ(consoleText(game, 11, 39, 3), "[1]");
    // The seven labels stand 6 columns apart, so the last is at 39 + 6 * 6 = 75.
    EXPECT_EQ(consoleText(game, 11, 75, 3), "[7]");
    EXPECT_EQ(screenCell(game.door.console.screen, 11, 39).attr, attr(11, 1));
    // The frame.
    for (int row = 1; row <= 23; ++row) {
        expectBlocks(game, row, 36, 36, kFullBlock);
        expectBlocks(game, row, 80, 80, kFullBlock);
    }
    expectBlocks(game, 2, 37, 79, kFullBlock);
    expectBlocks(game, 10, 37, 63, kFullBlock);
    expectBlocks(game, 11, 37, 38, kFullBlock);
    // Runs from 37 to 79 only: the corners belong to the sides in columns 36 and 80, which are
    // full blocks down to this row.
    expectBlocks(game, 23, 37, 79, kLowerHalfBlock);
    for (int row = 3; row <= 9; ++row) expectBlocks(game, row, 64, 64, kFullBlock);
    // The prompt area stays empty.
    EXPECT_EQ(consoleText(game, 22, 37, 43), std::string(43, ' '));
}

TEST(ScoreCard, RefreshOfThreeGamesWithScoresDiceAndBonus) {
    Engine e;
    engineInit(e, 3, {.copyDataFiles = false});
    Game& game = *e.game;
    GameState& state = game.state;
    state.sheets[0].score[0] = 7;
    state.sheets[0].cell[0] = "}  7}";
    state.sheets[2].score[categoryIndex('D')] = 25;
    state.sheets[2].cell[categoryIndex('D')] = "} 25}";
    state.sheets[1].score[kCategoryC] = 0;
    state.sheets[1].cell[kCategoryC] = "}  0}";
    state.bonus100 = 100;
    state.dice.rollNumber = 2;
    state.hiScore = 523;
    setDice(game, "FREYAC?");
    // The test does not call computeTotals itself, so the totals below depend on refreshScreen
    // bringing them up to date.
    refreshScreen(game);
    EXPECT_EQ(consoleText(game, 4, 67, 7), "    523");  // not blank until the next turn
    EXPECT_EQ(consoleText(game, 1, 2, 31), "Game Number---->    1    2    3");
    EXPECT_EQ(consoleText(game, 3, 1, 33), "(2) 2-Letter Word     7  ...  ...");
    EXPECT_EQ(consoleText(game, 17, 1, 33), "(C) LEXIDIES        ...    0  ...");
    EXPECT_EQ(consoleText(game, 18, 1, 33), "(D) Chance          ...  ...   25");
    EXPECT_EQ(consoleText(game, 19, 14, 10), "Bonus  100");
    // Each die takes 6 columns: the first has its letter in column 40 and its value in 41, the
    // seventh 36 further on, in 76 and 77. F counts 4 and "?" counts 0.
    EXPECT_EQ(consoleText(game, 13, 40, 1), "F");
    EXPECT_EQ(consoleText(game, 15, 41, 1), "4");
    EXPECT_EQ(consoleText(game, 13, 76, 1), "?");
    EXPECT_EQ(consoleText(game, 15, 77, 1), "0");
    EXPECT_EQ(screenCell(game.door.console.screen, 13, 76).attr, attr(0, 7));
    EXPECT_EQ(consoleText(game, 9, 77, 1), "2");
    // Totals of every game: upper 7 in game 1; lower with the bonus in game 1.
    EXPECT_EQ(consoleText(game, 8, 21, 13), "  7    0    0");
    EXPECT_EQ(consoleText(game, 20, 21, 13), "100    0   25");
    EXPECT_EQ(consoleText(game, 21, 21, 13), "  7    0    0");
    // Game 1 has 7 + 100 = 107. These fields are four wide, one more than the other totals, and so
    // start in column 20 instead of 21.
    EXPECT_EQ(consoleText(game, 23, 20, 14), " 107    0   25");
    EXPECT_EQ(screenCell(game.door.console.screen, 23, 20).attr, attr(15, 0));
}

TEST(ScoreCard, OneGameWritesOnlyGameOnesTotals) {
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    refreshScreen(*e.game);
    // The 0 replaces the dots only for the game in play; the columns of games 2 and 3 stay as
    // drawn.
    EXPECT_EQ(consoleText(*e.game, 8, 7, 27), "Total Score     0  ...  ...");
    EXPECT_EQ(consoleText(*e.game, 23, 7, 27), "Grand Totals    0 .... ....");
}

TEST(ScoreCard, ShortFormRedrawsOnlyTheCategoriesAndLabels) {
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    Game& game = *e.game;
    drawCard(game, true);
    // Two marks that the card itself would not print here: the X lies outside what the short form
    // writes, the 999 in a total that it sets back to dots.
    printAt(game.door, "X", {.foreground = Colour::White}, {.row = 5, .column = 70});
    printAt(game.door, "999", {.foreground = Colour::White}, {.row = 8, .column = 21});
    game.state.sheets[0].cell[0] = "}  9}";
    drawCard(game, false);
    EXPECT_EQ(consoleText(game, 5, 70, 1), "X");
    EXPECT_EQ(consoleText(game, 3, 21, 3), "  9");
    // The short form wipes totals already shown, so they have to be written again after it.
    EXPECT_EQ(consoleText(game, 8, 21, 3), "...");
}

}  // namespace

namespace {

// A caller without ANSI on a dumb terminal: the card arrives as its rows, top to bottom, each
// one whole line with label and value together, the legend's markup as it shows in colour,
// no frame piece and no empty row, on every kind of line.
TEST(ScoreCard, PlainCallerReadsTheCardRowByRow) {
    for (LineUnderTest kind : kLines) {
        SCOPED_TRACE(nameOf(kind));
        // Each kind of line gets a new engine, so nothing carries over from the one before. It is
        // declared ahead of the terminal that uses it and therefore outlives it.
        Engine e;
        engineInit(e, 2, {.ansi = false, .colour = false, .copyDataFiles = false});
        Game& game = *e.game;
        CallerTerminal caller(e.h, kind);
        // Only cell texts are set, no scores, so the numbers expected below must be printed from
        // the cells. Index 11 is D, the last category.
        game.state.sheets[0].cell[0] = "}" + formatNumber(5, 3) + "}";
        game.state.sheets[1].cell[0] = "}" + formatNumber(12, 3) + "}";
        game.state.sheets[0].cell[11] = "}" + formatNumber(107, 3) + "}";
        drawCard(game, true);
        EXPECT_EQ(caller.received(), "") << "nothing before the caller is asked something";
        // Until this call the card stands only on the engine's screen; this is what sends it.
        updatePlainCaller(game.door);
        const std::string sent = caller.received();
        EXPECT_EQ(sent.find('\x1b'), std::string::npos);
        // The 23 rows give 21 lines: row 2 holds nothing but frame and row 22 is empty.
        const std::vector<std::string> expected = {
            " Game Number---->    1    2             L  E  X  I  D  I  E        v " +
                std::string(kVersionText),
            "(2) 2-Letter Word     5   12  ...    (0) or (Z)ero a Category    Your HiScore",
            "(3) 3-Letter Word   ...  ...  ...    (/) or (S)creen Refresh",
            "(4) 4-Letter Word   ...  ...  ...    (+) or (P)lay Dice",
            "(5) 5-Letter Word   ...  ...  ...    (*) or (I)nstructions       Current Score",
            "(6) 6-Letter Word   ...  ...  ...    (-) or (Q)uit/Save Game",
            "      Total Score   ...  ...  ...",
            "            Bonus   ...  ...  ...     [      Mins Remaining ]    Dice Roll:",
            "      Upper Total   ...  ...  ...",
            std::string(38, ' ') + "[1]   [2]   [3]   [4]   [5]   [6]   [7]",
            "(7) One Word        ...  ...  ...",
            "(8) Two Words       ...  ...  ...",
            "(9) Three Words     ...  ...  ...",
            "(A) All Consonants  ...  ...  ...",
            "(B) All Vowels      ...  ...  ...",
            "(C) LEXIDIES        ...  ...  ...",
            "(D) Chance          107  ...  ...",
            "             Bonus ....",
            "       Total Score  ...  ...  ...",
            "       Upper Total  ...  ...  ...",
            "      Grand Totals .... .... ....",
        };
        // Empty lines are dropped only at the end, so one between two rows still fails the
        // comparison.
        std::vector<std::string> lines = dumbTerminalLines(sent);
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        EXPECT_EQ(lines, expected);
    }
}

}  // namespace
