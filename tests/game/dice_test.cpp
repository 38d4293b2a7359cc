/*
 * Checks the dice tables, the throws and the reset that starts a new game. The table tests need
 * nothing but builtInDiceTables, while the throwing tests build an Engine and work on its game
 * state. A die's shown letter is the state that links them: rollDie avoids repeating it, setDice
 * replaces it and startGame empties it. Throws come from a seeded generator, so a run repeats
 * exactly.
 */
#include "game/dice.h"

#include <gtest/gtest.h>

#include <set>

#include "engine_fixture.h"
#include "game/print.h"

namespace {

TEST(DiceTables, FacesAndValues) {
    DiceTables tables = builtInDiceTables();
    const char* expected[kDice] = {"FAEICZ", "RJNADQ", "ETAHSL", "YMPWUO",
                                   "AEBYSX", "COUVKN", "P?GMEI"};
    std::set<char> alphabet;
    for (int d = 0; d < kDice; ++d) {
        std::set<char> letters;
        for (int f = 0; f < kFaces; ++f) {
            const DieFace& face = tables.faces[d][f];
            EXPECT_EQ(face.letter, expected[d][f]);
            // A face carries its own copy of the value, which must agree with the letter table or
            // the same letter would score differently depending on where it is looked up.
            EXPECT_EQ(face.value, letterValue(tables, face.letter));
            letters.insert(face.letter);
            alphabet.insert(face.letter);
        }
        // Six different letters on a die mean that the shown letter stands for exactly one face.
        EXPECT_EQ(letters.size(), 6u) << "die " << d + 1;
    }
    EXPECT_EQ(alphabet.size(), 27u);  // A-Z and the blank
    EXPECT_EQ(tables.faces[6][1].letter, '?');
    EXPECT_EQ(tables.faces[6][1].value, 0);
}

TEST(DiceTables, LetterValues) {
    DiceTables tables = builtInDiceTables();
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const int values[26] = {1, 4, 4, 3, 1, 4, 4, 3, 1, 6, 5, 2, 3,
                            2, 1, 4, 8, 2, 2, 2, 3, 4, 4, 8, 4, 9};
    for (int i = 0; i < 26; ++i) EXPECT_EQ(letterValue(tables, letters[i]), values[i]);
    // Zero is the blank's real value but also the answer for characters outside A-Z, so a 0 does
    // not prove that the character was a blank.
    EXPECT_EQ(letterValue(tables, '?'), 0);
    EXPECT_EQ(letterValue(tables, 'a'), 0);
    EXPECT_EQ(letterValue(tables, ' '), 0);
}

// The width is a minimum: 12345 in 3 places is neither cut nor marked. A half is not rounded up
// here, as 2.5 gives "  2".
TEST(FormatNumber, RightAlignedInItsField) {
    struct Case {
        double value;
        int width;
        const char* text;
    } cases[] = {{7, 3, "  7"},    {0, 3, "  0"},        {12345, 3, "12345"}, {3, 1, "3"},
                 {100, 4, " 100"}, {1234, 7, "   1234"}, {99, 2, "99"},       {2.5, 3, "  2"}};
    for (const Case& c : cases) EXPECT_EQ(formatNumber(c.value, c.width), c.text) << c.value;
}

TEST(Dice, ResetClearsTheCardButNotTheGameCount) {
    Engine e;
    engineInit(e, 3);
    Game& game = *e.game;
    GameState& state = game.state;
    state.sheets[1].score[11] = 17;  // "D"
    state.sheets[0].cell[11] = "} 17}";
    state.sheets[2].grandTotal = 80;
    state.bonus100 = 100;
    state.moves = 7;
    setDice(game, "FREYACP");
    startGame(game);
    for (const ScoreSheet& sheet : state.sheets) {
        for (int k = 0; k < kCategories; ++k) {
            // Category C starts at -1 where the others start at 0, so code that adds up a sheet
            // must keep the -1 out; an empty card still totals 0.
            EXPECT_EQ(sheet.score[k], k == kCategoryC ? -1 : 0);
            EXPECT_EQ(sheet.cell[k], "...");
        }
        EXPECT_EQ(sheet.grandTotal, 0);
    }
    for (const std::string& shown : state.dice.shown) EXPECT_EQ(shown, "");
    EXPECT_EQ(state.bonus100, 0);
    EXPECT_EQ(state.moves, 0);
    EXPECT_EQ(state.games, 3);
}

TEST(Dice, AThrowAlwaysChangesTheLetter) {
    Engine e;
    engineInit(e);
    Game& game = *e.game;
    rollAllDice(game);
    // If a throw could repeat, one in six would on average, so 200 throws per die would hardly
    // miss it. The rollAllDice above gives each die a letter to be compared with.
    for (int die = 1; die <= kDice; ++die)
        for (int i = 0; i < 200; ++i) {
            std::string before = game.state.dice.shown[die - 1];
            rollDie(game, die);
            ASSERT_NE(game.state.dice.shown[die - 1], before) << "die " << die;
        }
}

// After a reset the die shows nothing, so the first throw may bring back the letter it
// showed before.
TEST(Dice, FirstThrowAfterAResetMayRepeat) {
    Engine e;
    engineInit(e);
    Game& game = *e.game;
    int repeats = 0;
    for (int i = 0; i < 300; ++i) {
        rollDie(game, 1);
        std::string before = game.state.dice.shown[0];
        startGame(game);
        // startGame has just emptied the shown letter, so this throw has nothing to avoid. Equal
        // chances would give about 50 repeats in 300 rounds, and the limit of 10 leaves wide room.
        rollDie(game, 1);
        repeats += game.state.dice.shown[0] == before;
    }
    EXPECT_GT(repeats, 10);
}

TEST(Dice, ThrowShowsLetterValueAndRollNumber) {
    Engine e;
    engineInit(e);
    Game& game = *e.game;
    game.state.dice.rollNumber = 5;
    for (int die = 1; die <= kDice; ++die) rollDie(game, die);
    setDice(game, "FRESAC?");
    // Without this the loop would end before its first throw, because setDice has already put "?"
    // there without drawing it. The screen checks below need a real throw.
    game.state.dice.shown[6].clear();
    while (game.state.dice.shown[6] != "?") rollDie(game, 7);
    EXPECT_EQ(consoleText(game, 13, 76, 1), "?");
    EXPECT_EQ(consoleText(game, 15, 77, 1), "0");
    EXPECT_EQ(shownValue(game, 7), 0);
    EXPECT_EQ(screenCell(game.door.console.screen, 13, 76).attr, 0x70);  // black on grey
    // The roll number was set to 5, and throwing brings it down to 3, in the state as well as on
    // the screen.
    EXPECT_EQ(game.state.dice.rollNumber, 3);
    EXPECT_EQ(consoleText(game, 9, 77, 1), "3");
}

TEST(Dice, SameSeedSameThrowsOtherSeedOthers) {
    auto throws = [](uint64_t seed) {
        Engine e;
        engineInit(e);
        // Replaces the fixed seed that engineInit gives the game. Both runs of a seed also start
        // from a new Engine, so no shown letter carries over to influence the throws.
        e.game->random = seededRandom(seed);
        std::string letters;
        for (int i = 0; i < 20; ++i) {
            rollAllDice(*e.game);
            for (const std::string& s : e.game->state.dice.shown) letters += s;
        }
        return letters;
    };
    EXPECT_EQ(throws(7), throws(7));
    EXPECT_NE(throws(7), throws(8));
}

TEST(Dice, EntropySeedsDiffer) {
    EXPECT_NE(entropySeed(), entropySeed());
}

}  // namespace
