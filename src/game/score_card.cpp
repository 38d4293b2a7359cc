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
#include "platform/text.h"

namespace {

// A category's line begins "(2) 2-Letter Word", its key in white, the name padded to the cells.
struct CategoryLabel {
    const char* key;
    const char* name;
};
// The position in this table is the category index that also selects the sheet cells and
// kCategoryRows, so the order must stay that of the card: 0 is "2" and 11 is "D". The first five
// entries form the upper section, which is drawn apart from the rest.
constexpr CategoryLabel kLabels[kCategories] = {
    {"2", "2-Letter Word"},  {"3", "3-Letter Word"}, {"4", "4-Letter Word"}, {"5", "5-Letter Word"},
    {"6", "6-Letter Word"},  {"7", "One Word"},      {"8", "Two Words"},     {"9", "Three Words"},
    {"A", "All Consonants"}, {"B", "All Vowels"},    {"C", "LEXIDIES"},      {"D", "Chance"}};
// "(2) " takes 4 columns and the name 16, so a line starting in column 1 has its first cell in
// column 21, the column where the three-dot totals begin too.
constexpr size_t kLabelNameWidth = 16;

// "(0) or (Z)ero a Category": the key and the word's letter in yellow.
struct HelpLine {
    // Either form is accepted as an answer. The letter is also the first of the word, so "Z" and
    // "ero a Category" read on as one.
    const char* key;
    const char* letter;
    const char* restOfWord;
};
// dicePrompt compares the answer with these same keys and letters, so a change here needs the
// matching change there.
constexpr HelpLine kHelpLines[] = {{"0", "Z", "ero a Category"},
                                   {"/", "S", "creen Refresh"},
                                   {"+", "P", "lay Dice"},
                                   {"*", "I", "nstructions"},
                                   {"-", "Q", "uit/Save Game"}};

// Both blocks are single bytes of code page 437, not UTF-8, so one char fills one screen cell.
constexpr char kFullBlock = '\xDB';
constexpr char kLowerHalfBlock = '\xDC';
constexpr ColourPair kFrameColours = {.foreground = Colour::Blue};

// The digits stand five columns apart to sit over the middle of each game's cells: after the
// 20-character label from column 2 they land in columns 22, 27 and 32.
std::string headerTail(int games) {
    if (games >= 3) return "1    2    3";
    if (games == 2) return "1    2";
    return "1";
}

// Four dots stand for a bonus not yet earned. The result carries markup once there is a value, so
// it must be printed with markup on.
std::string bonusCell(int bonus100) {
    return bonus100 == 0 ? std::string("....")
                         : markupSpan(Colour::White, formatNumber(bonus100, 4));
}

// Only the plain name is padded. Padding the whole label would count the markup around the key as
// visible width and shift the cells.
std::string categoryLabel(int key) {
    const CategoryLabel& label = kLabels[key];
    return "(" + markupSpan(Colour::White, label.key) + ") " +
           padRight(label.name, kLabelNameWidth);
}

std::string helpLineText(const HelpLine& line) {
    return "(" + markupSpan(Colour::Yellow, line.key) + ") or (" +
           markupSpan(Colour::Yellow, line.letter) + ")" + line.restOfWord;
}

// Here `key` is the category index from 0, not the character shown. All three games' cells are
// printed, whatever the number of games in play.
void drawCategoryLine(Game& game, int key) {
    const auto& sheets = game.state.sheets;
    std::string line = categoryLabel(key) + sheets[0].cell[key] + "  " + sheets[1].cell[key] +
                       "  " + sheets[2].cell[key];
    printAt(game.door, line, {.foreground = Colour::LightGreen},
            {.row = kCategoryRows[key], .column = 1}, {.markup = true});
}

// The category lines and the labels of the totals.
void drawCategoriesAndLabels(Game& game) {
    // Everything but the 100-point bonus is put back to dots here, so a caller that wants the real
    // totals on screen must print them afterwards, as refreshScreen does.
    Door& door = game.door;
    for (int key = 0; key < 5; ++key) drawCategoryLine(game, key);
    printAt(door, "Total Score   ...  ...  ...", {.foreground = Colour::LightMagenta},
            {.row = 8, .column = 7});
    printAt(door, "Bonus   ...  ...  ...", {.foreground = Colour::LightMagenta},
            {.row = 9, .column = 13});
    printAt(door, "Upper Total   ...  ...  ...", {.foreground = Colour::LightMagenta},
            {.row = 10, .column = 7});
    for (int key = 5; key < kCategories; ++key) drawCategoryLine(game, key);
    printAt(door, "Bonus " + bonusCell(game.state.bonus100), {.foreground = Colour::LightMagenta},
            {.row = 19, .column = 14}, {.markup = true});
    printAt(door, "Total Score  ...  ...  ...", {.foreground = Colour::LightMagenta},
            {.row = 20, .column = 8});
    printAt(door, "Upper Total  ...  ...  ...", {.foreground = Colour::LightMagenta},
            {.row = 21, .column = 8});
    // These fields are four wide instead of three, so they start one column further left, at 20,
    // 25 and 30, and still end in line with the cells above.
    printAt(door, "Grand Totals .... .... ....", {.foreground = Colour::LightMagenta},
            {.row = 23, .column = 7});
}

void drawPanelTexts(Game& game) {
    Door& door = game.door;
    printAt(door, std::string("    L  E  X  I  D  I  E        v ") + kVersionText + "      ",
            {.foreground = Colour::White, .background = Colour::Red}, {.row = 1, .column = 37});
    // Five help lines take rows 3 to 7, which leaves row 9 free for the minutes.
    int row = 3;
    for (const HelpLine& line : kHelpLines)
        printAt(door, helpLineText(line), {.foreground = Colour::LightCyan},
                {.row = row++, .column = 38}, {.markup = true});
    // The blanks after the bracket are columns 40 to 45; dicePrompt prints the minutes into them
    // at column 42.
    printAt(door, "[      Mins Remaining ]", {.foreground = Colour::LightCyan},
            {.row = 9, .column = 39});
    printAt(door, "Your HiScore", {.foreground = Colour::LightCyan}, {.row = 3, .column = 66});
    printAt(door, "Current Score", {.foreground = Colour::LightCyan}, {.row = 6, .column = 66});
    printAt(door, "Dice Roll:", {.foreground = Colour::LightCyan}, {.row = 9, .column = 66});
}

// 43 blocks from column 37 end in column 79, just between the frame's sides in columns 36 and 80.
void drawBar(Game& game, int row, char block) {
    printAt(game.door, std::string(43, block), kFrameColours, {.row = row, .column = 37});
}

// Order matters: the bar in row 11 has to be there before the die numbers are printed over it. The
// dice come out as blank faces, so their letters and values must be printed after this.
void drawFrame(Game& game) {
    Door& door = game.door;
    const std::string block(1, kFullBlock);
    for (int row = 1; row <= 23; ++row)
        printAt(door, block, kFrameColours, {.row = row, .column = 36});
    drawBar(game, 23, kLowerHalfBlock);
    for (int row = 23; row >= 1; --row)
        printAt(door, block, kFrameColours, {.row = row, .column = 80});
    drawBar(game, 2, kFullBlock);
    drawBar(game, 10, kFullBlock);
    drawBar(game, 11, kFullBlock);
    for (int row = 3; row <= 10; ++row)
        printAt(door, block, kFrameColours, {.row = row, .column = 64});
    // Each face is five columns wide with one column between: die 1 covers columns 38 to 42, die 7
    // columns 74 to 78.
    for (int die = 1; die <= kDice; ++die)
        for (int row = 12; row <= 15; ++row)
            printAt(door, "     ",
                    {.foreground = Colour::LightGray, .background = Colour::LightGray},
                    {.row = row, .column = 38 + 6 * (die - 1)});
    for (int die = 1; die <= kDice; ++die)
        printAt(door, "[" + markupSpan(Colour::Yellow, std::to_string(die)) + "]",
                {.foreground = Colour::LightCyan, .background = Colour::Blue},
                {.row = 11, .column = 39 + 6 * (die - 1)}, {.markup = true});
}

}  // namespace

// The short form touches neither the game header nor the panel. Both forms leave dots in the
// totals.
void drawCard(Game& game, bool full) {
    if (!full) {
        drawCategoriesAndLabels(game);
        return;
    }
    clearScreen(game.door);
    printAt(game.door, "Game Number---->    " + headerTail(gamesInPlay(game.state)),
            {.foreground = Colour::LightCyan}, {.row = 1, .column = 2});
    drawCategoriesAndLabels(game);
    drawPanelTexts(game);
    drawFrame(game);
}

// drawCard comes first because it blanks the dice and resets the totals; the steps after it fill
// those fields from the game state, without changing the dice or the roll number.
void refreshScreen(Game& game) {
    // The sysop's terminal gets every cell again, whatever it shows now.
    consoleInvalidate(game.door.console);
    drawCard(game, true);
    for (int die = 1; die <= kDice; ++die) {
        // The middle column of the die's face: die 1 gives 40, die 3 gives 52. The letter goes
        // here in row 13, the value one column to the right in row 15.
        const int column = 40 + 6 * (die - 1);
        printAt(game.door, game.state.dice.shown[die - 1],
                {.foreground = Colour::Black, .background = Colour::LightGray},
                {.row = 13, .column = column});
        printAt(game.door, std::to_string(shownValue(game, die)),
                {.foreground = Colour::Black, .background = Colour::LightGray},
                {.row = 15, .column = column + 1});
    }
    printAt(game.door, formatNumber(game.state.dice.rollNumber, 1), {.foreground = Colour::White},
            {.row = 9, .column = 77});
    printAt(game.door, formatNumber(game.state.hiScore, 7), {.foreground = Colour::White},
            {.row = 4, .column = 67});
    updateTotals(game);
}

// The width stops short of the frame's right side in column 80. Row 23 is not cleared, so a
// message placed there needs restoreBottomBar.
void clearPromptArea(Game& game) {
    for (int row = 17; row <= 22; ++row) clearSpan(game.door, {.row = row, .column = 37}, 43);
}

// Only draws the message; the caller does the saving. Its 21 characters from column 48 are centred
// between the frame's sides.
void showSavingGame(Game& game) {
    clearPromptArea(game);
    printAt(game.door, " Saving Current Game ",
            {.foreground = Colour::White, .background = Colour::Red}, {.row = 19, .column = 48},
            {.blink = true});
}

// The span should stay within columns 37 to 79, or half blocks replace the full ones at the
// corners. `width` must not be negative, since the cast would turn it into a huge length.
void restoreBottomBar(Game& game, int column, int width) {
    printAt(game.door, std::string(static_cast<size_t>(width), kLowerHalfBlock), kFrameColours,
            {.row = 23, .column = column});
}
