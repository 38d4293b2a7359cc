// The seven letter dice and the reset of the card.
#include "game/dice.h"

#include "door/door.h"
#include "game/card_cells.h"
#include "game/game.h"
#include "game/print.h"

namespace {

// One string per die, one character per face. No letter stands twice on a die, so the repeat loop
// in rollDie still has five faces to land on.
constexpr const char* kFaceLetters[kDice] = {"FAEICZ", "RJNADQ", "ETAHSL", "YMPWUO",
                                             "AEBYSX", "COUVKN", "P?GMEI"};
constexpr int kLetterValues[26] = {1, 4, 4, 3, 1, 4, 4, 3, 1, 6, 5, 2, 3,
                                   2, 1, 4, 8, 2, 2, 2, 3, 4, 4, 8, 4, 9};

constexpr int kDieRow = 13;
constexpr int kValueRow = 15;

// Dice stand six columns apart: die 1 at column 40, die 7 at 76.
int dieColumn(int die) {
    return 40 + 6 * (die - 1);
}

}  // namespace

DiceTables builtInDiceTables() {
    DiceTables tables;
    // The values go in first, because letterValue reads them from this same table; faces built
    // earlier would all be worth 0.
    for (int i = 0; i < 26; ++i) tables.letterValues[i] = kLetterValues[i];
    for (int d = 0; d < kDice; ++d)
        for (int f = 0; f < kFaces; ++f) {
            char letter = kFaceLetters[d][f];
            tables.faces[d][f] = DieFace{letter, letterValue(tables, letter)};
        }
    return tables;
}

int letterValue(const DiceTables& tables, char letter) {
    if (letter < 'A' || letter > 'Z') return 0;
    return tables.letterValues[letter - 'A'];
}

void loadDiceTables(Game& game) {
    game.tables = builtInDiceTables();
}

void startGame(Game& game) {
    GameState& state = game.state;
    for (ScoreSheet& sheet : state.sheets) {
        sheet.upperSubtotal = sheet.upperBonus = sheet.upperTotal = 0;
        sheet.lowerTotal = sheet.grandTotal = 0;
        for (int k = 0; k < kCategories; ++k) {
            sheet.cell[k] = kOpenCell;
            sheet.score[k] = openMarker(k);
        }
    }
    // An empty string marks a die not thrown yet, so the first throw of the new set may land on
    // any face.
    for (std::string& shown : state.dice.shown) shown.clear();
    state.bonus100 = 0;
    state.moves = 0;
}

void rollDie(Game& game, int die) {
    // A blank letter is what a default DieFace holds, so it tells that the tables were not loaded
    // yet.
    if (game.tables.faces[0][0].letter == ' ') loadDiceTables(game);
    std::string& shown = game.state.dice.shown[die - 1];
    const DieFace* face = nullptr;
    do {
        // Needs a random number from 0 up to, but not including, 1: 0.5 gives face 3, 0.99 gives
        // face 5, the last.
        int f = static_cast<int>(randomNext(game.random) * kFaces);
        face = &game.tables.faces[die - 1][f];
    } while (!shown.empty() && shown[0] == face->letter);
    shown = std::string(1, face->letter);
    printAt(game.door, shown, {.foreground = Colour::Black, .background = Colour::LightGray},
            {.row = kDieRow, .column = dieColumn(die)});
    printAt(game.door, std::to_string(face->value),
            {.foreground = Colour::Black, .background = Colour::LightGray},
            {.row = kValueRow, .column = dieColumn(die) + 1});
    // The cap is stored in the state, not just shown: a count of 4 becomes 3 here.
    if (game.state.dice.rollNumber > 3) game.state.dice.rollNumber = 3;
    printAt(game.door, formatNumber(game.state.dice.rollNumber, 1), {.foreground = Colour::White},
            {.row = 9, .column = 77});
}

void rollAllDice(Game& game) {
    for (int die = 1; die <= kDice; ++die) rollDie(game, die);
}

// A die cleared by startGame counts 0, and the empty check keeps shown[0] from being read as a
// letter.
int shownValue(const Game& game, int die) {
    const std::string& shown = game.state.dice.shown[die - 1];
    return shown.empty() ? 0 : letterValue(game.tables, shown[0]);
}
