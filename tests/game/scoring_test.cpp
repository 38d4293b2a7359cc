#include "game/scoring.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "engine_fixture.h"
#include "game/dictionary.h"
#include "game/totals.h"
#include "platform/line.h"

namespace {

const std::vector<std::string> kWords = {"AX",  "ABALONE", "BAKE",  "CAT", "CAP",
                                         "DOG", "EAT",     "HOUSE", "ZOO"};

struct Filled {
    int game;  // 1-3
    char key;
    int16_t score;
};

struct PlaceCase {
    const char* name;
    int games;
    std::vector<Filled> filled;
    const char* key;
    int gameNumber;
    const char* word;
    int wordScore;
    bool zeroing;
    PlacementOutcome next;
    int16_t recorded;  // the score of the key afterwards
    int16_t moves;
    // Message left on the caller's screen: row, column, text ("" = none expected).
    int row = 0;
    int column = 0;
    const char* message = "";
};

const PlacementOutcome kTurn = PlacementOutcome::NextTurn;
const PlacementOutcome kBack = PlacementOutcome::BackToDice;

const PlaceCase kPlaceCases[] = {
    {"WrongLengthScoresZeroAndStaysOpen", 1, {}, "4", 1, "HOUSE", 9, false, kTurn, 0, 1},
    {"FourLetterWord", 1, {}, "4", 1, "BAKE", 11, false, kTurn, 11, 1},
    {"NotFound",
     1,
     {},
     "4",
     1,
     "BAKX",
     18,
     false,
     kBack,
     0,
     0,
     22,
     41,
     " BAKX    Not Found in Dictionary "},
    {"UpperFilled",
     1,
     {{1, '4', 11}},
     "4",
     1,
     "BAKE",
     11,
     false,
     kBack,
     11,
     0,
     22,
     46,
     " Category Already Filled "},
    {"OneWordWithASpaceScoresZero", 1, {}, "7", 1, "CAT DOG", 13, false, kTurn, 0, 1},
    {"OneWord", 1, {}, "7", 1, "CAT", 7, false, kTurn, 7, 1},
    {"TwoWords", 1, {}, "8", 1, "CAT DOG", 13, false, kTurn, 13, 1},
    {"TwoWordsWithoutASpace", 1, {}, "8", 1, "CATDOG", 13, false, kTurn, 0, 1},
    {"TwoWordsTakesTheRestAsSecond",
     1,
     {},
     "8",
     1,
     "CAT DOG EAT",
     17,
     false,
     kBack,
     0,
     0,
     22,
     41,
     " DOG EAT Not Found in Dictionary "},
    {"ThreeWords", 1, {}, "9", 1, "CAT DOG EAT", 17, false, kTurn, 17, 1},
    {"ThreeWordsWithTwo", 1, {}, "9", 1, "CAT DOG", 13, false, kTurn, 0, 1},
    {"ConsonantsWithY", 1, {}, "A", 1, "BCDFGHY", 30, false, kTurn, 25, 1},
    {"ConsonantsWithAVowel",
     1,
     {},
     "A",
     1,
     "BCDAFGH",
     24,
     false,
     kBack,
     0,
     0,
     22,
     44,
     " Letter Combination Invalid "},
    {"ConsonantsSixLetters",
     1,
     {},
     "A",
     1,
     "BCDFGH",
     24,
     false,
     kBack,
     0,
     0,
     22,
     44,
     " Letter Combination Invalid "},
    // Seven characters, but four dice and three blanks.
    {"ConsonantsWithBlanks",
     1,
     {},
     "A",
     1,
     "R Y Y P",
     12,
     false,
     kBack,
     0,
     0,
     22,
     44,
     " Letter Combination Invalid "},
    {"VowelsWithY", 1, {}, "B", 1, "AEIOUYA", 13, false, kTurn, 25, 1},
    {"VowelsWithAConsonant",
     1,
     {},
     "B",
     1,
     "AEIOUYB",
     16,
     false,
     kBack,
     0,
     0,
     22,
     44,
     " Letter Combination Invalid "},
    {"ZeroingCFillsIt", 1, {}, "C", 1, "", 0, true, kTurn, 0, 1},
    {"ZeroingDLeavesItOpen", 1, {}, "D", 1, "", 0, true, kTurn, 0, 1},
    {"ShortWordInCScoresZero", 1, {}, "C", 1, "CAT", 7, false, kTurn, 0, 1},
    {"Lexidies", 1, {}, "C", 1, "ABALONE", 11, false, kTurn, 50, 1},
    {"SevenCharactersWithABlankInCScoreZero", 1, {}, "C", 1, "CAT DOG", 13, false, kTurn, 0, 1},
    {"LexidiesNotFound", 1, {}, "C", 1, "ABALONX", 18, false, kBack, -1, 0},
    {"ZeroedCIsFilled",
     1,
     {{1, 'C', 0}},
     "C",
     1,
     "ABALONE",
     11,
     false,
     kBack,
     0,
     0,
     22,
     46,
     " Category Already Filled "},
    {"NoBonusWithTwoGames",
     2,
     {{1, 'C', 50}, {2, 'C', 50}},
     "C",
     2,
     "ABALONE",
     11,
     false,
     kBack,
     50,
     0,
     22,
     46,
     " Category Already Filled "},
    {"Chance", 1, {}, "D", 1, "QZX", 25, false, kTurn, 25, 1},
    {"ChanceFilled",
     1,
     {{1, 'D', 5}},
     "D",
     1,
     "QZX",
     25,
     false,
     kBack,
     5,
     0,
     22,
     46,
     " Category Already Filled "},
    {"SecondGameColumn", 3, {}, "5", 3, "HOUSE", 9, false, kTurn, 9, 1},
};

class PlaceTest : public testing::TestWithParam<PlaceCase> {};

void prepare(Engine& e, int games) {
    engineInit(e, games, {.copyDataFiles = false});
    writeDictionary(kWords);
    loadDictionaryIndex(*e.game);
}

void fill(Game& game, const std::vector<Filled>& filled) {
    for (const Filled& f : filled) {
        ScoreSheet& sheet = game.state.sheets[f.game - 1];
        sheet.score[categoryIndex(f.key)] = f.score;
    }
}

void choose(Game& game, const char* key, int gameNumber, const char* word, int wordScore,
            bool zeroing) {
    game.turn.category = key;
    game.turn.gameNumber = gameNumber;
    game.turn.word = word;
    game.turn.wordScore = wordScore;
    game.turn.zeroing = zeroing;
}

// Everything sent to the caller from now on.
std::shared_ptr<std::string> keepSent(Engine& e) {
    auto sent = std::make_shared<std::string>();
    auto onSend = e.h.door.line.onSend;
    e.h.door.line.onSend = [sent, onSend](Line& line, std::string_view bytes) {
        sent->append(bytes);
        onSend(line, bytes);
    };
    return sent;
}

// " Illegal Move " stood on the frame's bottom bar for its pause; the bar is whole again.
void expectIllegalMoveShownThenErased(const Engine& e, const std::string& sent) {
    EXPECT_NE(sent.find(" Illegal Move "), std::string::npos);
    EXPECT_EQ(callerText(e, 23, 56, 14), std::string(14, '\xDC'));
}

TEST_P(PlaceTest, Places) {
    const PlaceCase& c = GetParam();
    Engine e;
    prepare(e, c.games);
    Game& game = *e.game;
    fill(game, c.filled);
    choose(game, c.key, c.gameNumber, c.word, c.wordScore, c.zeroing);
    EXPECT_EQ(placeScore(game), c.next);
    const ScoreSheet& sheet = game.state.sheets[c.gameNumber - 1];
    int key = categoryIndex(c.key[0]);
    EXPECT_EQ(sheet.score[key], c.recorded);
    EXPECT_EQ(game.state.moves, c.moves);
    if (c.moves == 1) {
        EXPECT_EQ(sheet.cell[key], "}" + std::string(c.recorded < 10 ? "  " : " ") +
                                       std::to_string(c.recorded) + "}");
        EXPECT_EQ(callerText(e, kCategoryRows[key], gameColumn(c.gameNumber), 3),
                  sheet.cell[key].substr(1, 3));
    }
    if (*c.message) {
        EXPECT_EQ(callerText(e, c.row, c.column, static_cast<int>(std::string(c.message).size())),
                  c.message);
    }
    EXPECT_EQ(game.state.bonus100, 0);
}

INSTANTIATE_TEST_SUITE_P(Scoring, PlaceTest, testing::ValuesIn(kPlaceCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Scoring, FurtherLexidiesWithThreeGamesEarnsTheBonusIntoGameOne) {
    Engine e;
    prepare(e, 3);
    Game& game = *e.game;
    fill(game, {{1, 'C', 50}, {2, 'C', 0}, {3, 'C', 50}});
    updateTotals(game);
    double before = computeCurrentScore(game.state);
    choose(game, "C", 2, "ABALONE", 11, false);
    EXPECT_EQ(placeScore(game), PlacementOutcome::BackToDice);
    EXPECT_EQ(game.state.moves, 0);
    EXPECT_EQ(game.state.bonus100, 100);
    EXPECT_EQ(game.state.bonusThisTurn, 1);
    EXPECT_EQ(game.state.sheets[0].lowerTotal, 150);
    EXPECT_EQ(game.state.sheets[1].lowerTotal, 0);
    EXPECT_EQ(computeCurrentScore(game.state), before + 100);
    EXPECT_EQ(callerText(e, 19, 20, 4), " 100");
    EXPECT_EQ(callerText(e, 20, 21, 3), "150");
    EXPECT_EQ(callerText(e, 23, 20, 4), " 150");
    EXPECT_EQ(callerText(e, 22, 46, 24), " 100 Point Bonus Earned ");

    // The same turn: no second word in "C", but zeroing is still allowed elsewhere.
    choose(game, "C", 1, "ABALONE", 11, false);
    const auto sent = keepSent(e);
    EXPECT_EQ(placeScore(game), PlacementOutcome::BackToDice);
    expectIllegalMoveShownThenErased(e, *sent);
    EXPECT_EQ(game.state.bonus100, 100);
    choose(game, "7", 1, "ABALONE", 11, false);
    EXPECT_EQ(placeScore(game), PlacementOutcome::NextTurn);
    EXPECT_EQ(game.state.sheets[0].score[categoryIndex('7')], 11);
}

TEST(Scoring, BonusWordNotFoundChangesNothing) {
    Engine e;
    prepare(e, 3);
    Game& game = *e.game;
    fill(game, {{1, 'C', 50}, {2, 'C', 50}, {3, 'C', 50}});
    choose(game, "C", 1, "ABALONX", 18, false);
    EXPECT_EQ(placeScore(game), PlacementOutcome::BackToDice);
    EXPECT_EQ(game.state.bonus100, 0);
    EXPECT_EQ(game.state.bonusThisTurn, 0);
}

TEST(Scoring, IllegalMoveAfterTheBonusButZeroingCIsAllowed) {
    Engine e;
    prepare(e, 3);
    Game& game = *e.game;
    game.state.bonusThisTurn = 1;
    choose(game, "C", 1, "ABALONE", 11, false);
    const auto sent = keepSent(e);
    EXPECT_EQ(placeScore(game), PlacementOutcome::BackToDice);
    expectIllegalMoveShownThenErased(e, *sent);
    EXPECT_EQ(game.state.sheets[0].score[kCategoryC], -1);
    choose(game, "C", 1, "", 0, true);
    EXPECT_EQ(placeScore(game), PlacementOutcome::NextTurn);
    EXPECT_EQ(game.state.sheets[0].score[kCategoryC], 0);
}

// The last placement of the last game completes the card; one short of it is a next turn.
// What follows a complete card is the visit's: the placement itself asks nothing.
TEST(Scoring, TheLastPlacementCompletesTheCard) {
    struct Case {
        int games;
        int16_t movesBefore;
        PlacementOutcome next;
    } cases[] = {{1, 11, PlacementOutcome::CardComplete},
                 {1, 10, PlacementOutcome::NextTurn},
                 {2, 23, PlacementOutcome::CardComplete},
                 {2, 11, PlacementOutcome::NextTurn}};
    for (const Case& c : cases) {
        Engine e;
        prepare(e, c.games);
        Game& game = *e.game;
        game.state.moves = c.movesBefore;
        choose(game, "D", 1, "", 0, true);
        const auto sent = keepSent(e);
        EXPECT_EQ(placeScore(game), c.next) << c.games << " games, " << c.movesBefore;
        EXPECT_EQ(game.state.moves, c.movesBefore + 1);
        EXPECT_EQ(sent->find("Another Game?"), std::string::npos);
    }
}

TEST(Scoring, UpperBonusFrom45AndNeverBack) {
    struct Case {
        std::vector<int16_t> upper;
        int16_t bonus;
    } cases[] = {{{9, 9, 9, 9, 8}, 0}, {{9, 9, 9, 9, 9}, 35}, {{0, 0, 0, 0, 45}, 35}};
    for (const Case& c : cases) {
        GameState state;
        for (int k = 0; k < 5; ++k) state.sheets[0].score[k] = c.upper[k];
        state.sheets[0].score[kCategoryC] = -1;
        computeTotals(state);
        EXPECT_EQ(state.sheets[0].upperBonus, c.bonus);
        EXPECT_EQ(state.sheets[0].upperTotal, 44 + (c.bonus ? 1 : 0) + c.bonus);
        EXPECT_EQ(state.sheets[0].lowerTotal, 0);  // an open "C" counts 0
    }
    GameState state;
    state.sheets[0].score[0] = 45;
    computeTotals(state);
    state.sheets[0].score[0] = 10;
    computeTotals(state);
    EXPECT_EQ(state.sheets[0].upperBonus, 35);
    EXPECT_EQ(state.sheets[0].upperTotal, 45);
}

TEST(Scoring, TotalsOfEveryGameInPlayAndTheWeightedScore) {
    GameState state;
    state.games = 3;
    state.bonus100 = 200;
    for (int g = 0; g < 3; ++g) {
        state.sheets[g].score[kCategoryC] = -1;
        state.sheets[g].score[categoryIndex('D')] = static_cast<int16_t>(10 * (g + 1));
        state.sheets[g].score[0] = 5;
    }
    computeTotals(state);
    EXPECT_EQ(state.sheets[0].grandTotal, 5 + 10 + 200);
    EXPECT_EQ(state.sheets[1].grandTotal, 5 + 20);
    EXPECT_EQ(state.sheets[2].grandTotal, 5 + 30);
    EXPECT_EQ(computeCurrentScore(state), 215 + 2 * 25 + 3 * 35);

    state.games = 1;  // games not in play keep what they hold
    state.sheets[1].score[0] = 40;
    computeTotals(state);
    EXPECT_EQ(state.sheets[1].grandTotal, 25);
}

}  // namespace
