// The score-card screen. Everything goes through printAt, so the caller and the console see
// the same card.
#include "game/score_card.h"

#include <string>

#include "display/display.h"
#include "door/door.h"
#include "door/draw.h"
#include "game/dice.h"
#include "game/game.h"
#include "game/print.h"
#include "game/totals.h"
#include "game/version.h"
#include "platform/console.h"

namespace {

constexpr const char* kLabels[kCategories] = {
    "(}2}) 2-Letter Word   ", "(}3}) 3-Letter Word   ", "(}4}) 4-Letter Word   ",
    "(}5}) 5-Letter Word   ", "(}6}) 6-Letter Word   ", "(}7}) One Word        ",
    "(}8}) Two Words       ", "(}9}) Three Words     ", "(}A}) All Consonants  ",
    "(}B}) All Vowels      ", "(}C}) LEXIDIES        ", "(}D}) Chance          "};
constexpr const char* kHelpLines[5] = {"({0{) or ({Z{)ero a Category",
                                       "({/{) or ({S{)creen Refresh", "({+{) or ({P{)lay Dice",
                                       "({*{) or ({I{)nstructions", "({-{) or ({Q{)uit/Save Game"};

constexpr char kFullBlock = '\xDB';
constexpr char kLowerHalfBlock = '\xDC';
constexpr int16_t kFrameColour = 1;

std::string headerTail(int games) {
    if (games >= 3) return "1    2    3";
    if (games == 2) return "1    2";
    return "1";
}

std::string bonusCell(int bonus100) {
    return bonus100 == 0 ? std::string("....") : "}" + formatNumber(bonus100, 4) + "}";
}

void drawCategoryLine(Game& game, int key) {
    const auto& sheets = game.state.sheets;
    std::string line = std::string(kLabels[key]) + sheets[0].cell[key] + "  " +
                       sheets[1].cell[key] + "  " + sheets[2].cell[key];
    printAt(game.door, line, 10, 0, kCategoryRows[key], 1, 0, 0, 1);
}

// Steps 3 to 5 of the drawing: category lines and total labels.
void drawCategoriesAndLabels(Game& game) {
    Door& door = game.door;
    for (int key = 0; key < 5; ++key) drawCategoryLine(game, key);
    printAt(door, "Total Score   ...  ...  ...", 13, 0, 8, 7);
    printAt(door, "Bonus   ...  ...  ...", 13, 0, 9, 13);
    printAt(door, "Upper Total   ...  ...  ...", 13, 0, 10, 7);
    for (int key = 5; key < kCategories; ++key) drawCategoryLine(game, key);
    printAt(door, "Bonus " + bonusCell(game.state.bonus100), 13, 0, 19, 14, 0, 0, 1);
    printAt(door, "Total Score  ...  ...  ...", 13, 0, 20, 8);
    printAt(door, "Upper Total  ...  ...  ...", 13, 0, 21, 8);
    printAt(door, "Grand Totals .... .... ....", 13, 0, 23, 7);
}

void drawPanelTexts(Game& game) {
    Door& door = game.door;
    printAt(door, std::string("    L  E  X  I  D  I  E        v ") + kVersionText + "      ", 15, 4,
            1, 37);
    for (int16_t i = 0; i < 5; ++i)
        printAt(door, kHelpLines[i], 11, 0, static_cast<int16_t>(3 + i), 38, 0, 0, 1);
    printAt(door, "[      Mins Remaining ]", 11, 0, 9, 39);
    printAt(door, "Your HiScore", 11, 0, 3, 66);
    printAt(door, "Current Score", 11, 0, 6, 66);
    printAt(door, "Dice Roll:", 11, 0, 9, 66);
}

void drawBar(Game& game, int16_t row, char block) {
    printAt(game.door, std::string(43, block), kFrameColour, 0, row, 37);
}

void drawFrame(Game& game) {
    Door& door = game.door;
    const std::string block(1, kFullBlock);
    for (int16_t row = 1; row <= 23; ++row) printAt(door, block, kFrameColour, 0, row, 36);
    drawBar(game, 23, kLowerHalfBlock);
    for (int16_t row = 23; row >= 1; --row) printAt(door, block, kFrameColour, 0, row, 80);
    drawBar(game, 2, kFullBlock);
    drawBar(game, 10, kFullBlock);
    drawBar(game, 11, kFullBlock);
    for (int16_t row = 3; row <= 10; ++row) printAt(door, block, kFrameColour, 0, row, 64);
    for (int die = 1; die <= kDice; ++die)
        for (int16_t row = 12; row <= 15; ++row)
            printAt(door, "     ", 7, 7, row, static_cast<int16_t>(38 + 6 * (die - 1)));
    for (int die = 1; die <= kDice; ++die)
        printAt(door, "[{" + std::to_string(die) + "{]", 11, 1, 11,
                static_cast<int16_t>(39 + 6 * (die - 1)), 0, 0, 1);
}

}  // namespace

void drawCard(Game& game, bool full) {
    if (!full) {
        drawCategoriesAndLabels(game);
        return;
    }
    clearScreen(game.door, 0);
    printAt(game.door, "Game Number---->    " + headerTail(gamesInPlay(game.state)), 11, 0, 1, 2);
    drawCategoriesAndLabels(game);
    drawPanelTexts(game);
    drawFrame(game);
}

void refreshScreen(Game& game) {
    // The sysop's terminal gets every cell again, whatever it shows now.
    consoleInvalidate(game.door.console);
    drawCard(game, true);
    for (int die = 1; die <= kDice; ++die) {
        auto column = static_cast<int16_t>(40 + 6 * (die - 1));
        printAt(game.door, game.state.dice.shown[die - 1], 0, 7, 13, column);
        printAt(game.door, std::to_string(shownValue(game, die)), 0, 7, 15,
                static_cast<int16_t>(column + 1));
    }
    printAt(game.door, formatNumber(game.state.dice.rollNumber, 1), 15, 0, 9, 77);
    printAt(game.door, formatNumber(game.state.hiScore, 7), 15, 0, 4, 67);
    updateTotals(game);
}

void clearPromptArea(Game& game) {
    for (int16_t row = 17; row <= 22; ++row) CLRMOL(game.door, row, 37, 43, 0);
}

void restoreBottomBar(Game& game, int16_t column, int16_t width) {
    printAt(game.door, std::string(static_cast<size_t>(width), kLowerHalfBlock), kFrameColour, 0,
            23, column);
}
