/*
 * Checks scoring in three layers. RuleTest calls decidePlacement on a bare GameState and compares
 * the words to look up, the verdict and the score. PlaceTest and the engine tests run placeScore
 * on a prepared Engine with a small dictionary, then look at the stored score, the move count and
 * the caller's screen. The last two tests call computeTotals and computeCurrentScore directly. In
 * the engine tests the order is prepare, then any preset scores, then choose, then placeScore.
 */
#include "game/scoring.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "engine_fixture.h"
#include "game/dictionary.h"
#include "game/placement.h"
#include "game/totals.h"
#include "platform/line.h"

namespace {

// One score preset before the placement under test. A game of 1 means sheets[0], and the key goes
// through categoryIndex to find its slot.
struct Filled {
    int game;  // 1-3
    char key;
    int16_t score;
};

// --- The rules alone: the words each one names for the dictionary and what it decides.

struct RuleCase {
    // The name becomes part of the gtest name, so it must be unique within the table and hold only
    // letters, digits or underscores. Designated initializers must follow the order of these
    // fields, so moving a field means reordering the cases that name it.
    const char* name = "";
    int games = 1;
    std::vector<Filled> filled = {};
    const char* key = "";
    int gameNumber = 1;
    const char* word = "";
    int wordScore = 0;
    // With zeroing set the cases give no word: the category is to be given up for 0.
    bool zeroing = false;
    bool bonusThisTurn = false;
    // An empty optional means decidePlacement must return nothing, as for key "E" or for game 2
    // when one game is played. That differs from a placement that scores 0.
    std::optional<Placement> decided = Placement{};
};

// Builds an expected result. The words are those the dictionary would have to find, in order; the
// score stays 0 unless the verdict records one.
Placement named(std::vector<std::string> words, Verdict verdict, int score = 0) {
    return {.words = std::move(words), .verdict = verdict, .score = score};
}
// Shorthand for a placement that is recorded. With no words given, the score stands without a
// look-up, as with the 0 for a word of the wrong length.
Placement scores(int score, std::vector<std::string> words = {}) {
    return named(std::move(words), Verdict::Record, score);
}
// The empty word list is part of the expectation: the refusal comes before any word is named. Both
// constants must stand above kRuleCases, which copies them while globals are initialised in order
// of definition.
const Placement kFilled = named({}, Verdict::AlreadyFilled);
const Placement kLetters = named({}, Verdict::LettersInvalid);

// The cases come in groups by key, and several pin the order of the checks. A filled "4" is
// refused with no words named, but a filled "C" still names ABALONE, since the word might earn the
// bonus. "A" and "B" replace the word's own score: BCDFGHY is worth 30 but gets 25. Key "8" splits
// at the first blank, so CAT DOG EAT gives CAT and DOG EAT, while "9" gives three words.
const RuleCase kRuleCases[] = {
    {.name = "WrongLengthScoresZero",
     .key = "4",
     .word = "HOUSE",
     .wordScore = 9,
     .decided = scores(0)},
    {.name = "UpperWord",
     .key = "4",
     .word = "BAKE",
     .wordScore = 11,
     .decided = scores(11, {"BAKE"})},
    {.name = "UpperFilledBeforeAnyLookUp",
     .filled = {{1, '4', 11}},
     .key = "4",
     .word = "BAKE",
     .wordScore = 11,
     .decided = kFilled},
    {.name = "OneWordWithABlank",
     .key = "7",
     .word = "CAT DOG",
     .wordScore = 13,
     .decided = scores(0)},
    {.name = "OneWord", .key = "7", .word = "CAT", .wordScore = 7, .decided = scores(7, {"CAT"})},
    {.name = "TwoWords",
     .key = "8",
     .word = "CAT DOG",
     .wordScore = 13,
     .decided = scores(13, {"CAT", "DOG"})},
    {.name = "TwoWordsWithoutABlank",
     .key = "8",
     .word = "CATDOG",
     .wordScore = 13,
     .decided = scores(0)},
    {.name = "TheSecondWordTakesTheRest",
     .key = "8",
     .word = "CAT DOG EAT",
     .wordScore = 17,
     .decided = scores(17, {"CAT", "DOG EAT"})},
    {.name = "ThreeWords",
     .key = "9",
     .word = "CAT DOG EAT",
     .wordScore = 17,
     .decided = scores(17, {"CAT", "DOG", "EAT"})},
    {.name = "ThreeWordsWithTwo",
     .key = "9",
     .word = "CAT DOG",
     .wordScore = 13,
     .decided = scores(0)},
    {.name = "ConsonantsWithY",
     .key = "A",
     .word = "BCDFGHY",
     .wordScore = 30,
     .decided = scores(25)},
    {.name = "ConsonantsWithAVowel", .key = "A", .word = "BCDAFGH", .decided = kLetters},
    {.name = "ConsonantsWithBlanks", .key = "A", .word = "R Y Y P", .decided = kLetters},
    {.name = "LettersFilledBeforeTheirCheck",
     .filled = {{1, 'A', 25}},
     .key = "A",
     .word = "BCDAFGH",
     .decided = kFilled},
    {.name = "VowelsWithY", .key = "B", .word = "AEIOUYA", .wordScore = 13, .decided = scores(25)},
    {.name = "VowelsWithAConsonant", .key = "B", .word = "AEIOUYB", .decided = kLetters},
    {.name = "ZeroingAnOpenC", .key = "C", .zeroing = true, .decided = scores(0)},
    {.name = "ZeroingAFilledOne",
     .filled = {{1, 'D', 5}},
     .key = "D",
     .zeroing = true,
     .decided = kFilled},
    {.name = "Lexidies",
     .key = "C",
     .word = "ABALONE",
     .wordScore = 11,
     .decided = scores(50, {"ABALONE"})},
    {.name = "ShortWordInC", .key = "C", .word = "CAT", .wordScore = 7, .decided = scores(0)},
    {.name = "BlankInC", .key = "C", .word = "CAT DOG", .wordScore = 13, .decided = scores(0)},
    {.name = "FilledCLooksTheWordUpFirst",
     .games = 2,
     .filled = {{1, 'C', 0}},
     .key = "C",
     .word = "ABALONE",
     .decided = named({"ABALONE"}, Verdict::AlreadyFilled)},
    {.name = "FilledCShortWord",
     .games = 2,
     .filled = {{1, 'C', 0}},
     .key = "C",
     .word = "CAT",
     .decided = kFilled},
    {.name = "FurtherLexidies",
     .games = 3,
     .filled = {{1, 'C', 50}, {2, 'C', 0}, {3, 'C', 50}},
     .key = "C",
     .gameNumber = 2,
     .word = "ABALONE",
     .decided = named({"ABALONE"}, Verdict::BonusEarned)},
    {.name = "NoBonusWithTwoGames",
     .games = 2,
     .filled = {{1, 'C', 50}, {2, 'C', 50}},
     .key = "C",
     .word = "ABALONE",
     .decided = named({"ABALONE"}, Verdict::AlreadyFilled)},
    {.name = "NoBonusForAShortWord",
     .games = 3,
     .filled = {{1, 'C', 50}, {2, 'C', 50}, {3, 'C', 50}},
     .key = "C",
     .word = "CAT",
     .decided = kFilled},
    {.name = "IllegalMoveAfterTheBonus",
     .key = "C",
     .word = "ABALONE",
     .bonusThisTurn = true,
     .decided = named({}, Verdict::IllegalMove)},
    {.name = "ZeroingCAfterTheBonus",
     .key = "C",
     .zeroing = true,
     .bonusThisTurn = true,
     .decided = scores(0)},
    {.name = "Chance", .key = "D", .word = "QZX", .wordScore = 25, .decided = scores(25)},
    {.name = "NoSuchCategory", .key = "E", .word = "CAT", .decided = std::nullopt},
    {.name = "NoSuchGame", .key = "D", .gameNumber = 2, .word = "CAT", .decided = std::nullopt},
};

class RuleTest : public testing::TestWithParam<RuleCase> {};

// Needs no engine or dictionary: the rule is a function of the state and the turn, so what it
// would look up is read from the returned words.
TEST_P(RuleTest, Decides) {
    const RuleCase& c = GetParam();
    GameState state;
    state.games = static_cast<int16_t>(c.games);
    // In "C" a score of 0 counts as filled, so an open "C" needs its marker. Without this line the
    // cases that expect an open "C" would be refused.
    for (ScoreSheet& sheet : state.sheets) sheet.score[kCategoryC] = openMarker(kCategoryC);
    // Must follow the markers, so that a preset such as {2, 'C', 0} overwrites the one in
    // sheets[1].
    for (const Filled& f : c.filled) state.sheets[f.game - 1].score[categoryIndex(f.key)] = f.score;
    state.bonusThisTurn = c.bonusThisTurn ? 1 : 0;
    TurnValues turn;
    turn.category = c.key;
    turn.gameNumber = c.gameNumber;
    turn.word = c.word;
    turn.wordScore = c.wordScore;
    turn.zeroing = c.zeroing;
    const std::optional<Placement> decided = decidePlacement(state, turn);
    // An ASSERT, because the lines below dereference both optionals. If just one were empty,
    // carrying on would read a value that is not there.
    ASSERT_EQ(decided.has_value(), c.decided.has_value());
    // Both are empty here, which is what the case expected, so there is nothing further to
    // compare.
    if (!decided) return;
    EXPECT_EQ(decided->words, c.decided->words);
    EXPECT_EQ(decided->verdict, c.decided->verdict);
    EXPECT_EQ(decided->score, c.decided->score);
}

// The lambda names each test after its case, as in Scoring/RuleTest.Decides/OneWord, instead of by
// its index in the table.
INSTANTIATE_TEST_SUITE_P(Scoring, RuleTest, testing::ValuesIn(kRuleCases),
                         [](const auto& param) { return std::string(param.param.name); });

// --- The placement step: the look-ups, the record and the notices on the card.

const std::vector<std::string> kWords = {"AX",  "ABALONE", "BAKE",  "CAT", "CAP",
                                         "DOG", "EAT",     "HOUSE", "ZOO"};

// A message left on the caller's screen ("" = none expected).
struct Message {
    int row = 0;
    int column = 0;
    const char* text = "";
};

// The defaults describe a placement that goes through with a score of 0: next turn, 0 recorded,
// one move. A refused case therefore has to set both next and moves itself, and recorded too if
// the slot holds something other than 0.
struct PlaceCase {
    const char* name = "";
    int games = 1;
    std::vector<Filled> filled = {};
    const char* key = "";
    int gameNumber = 1;
    const char* word = "";  // the turn's word (none when zeroing)
    int wordScore = 0;
    bool zeroing = false;
    PlacementOutcome next = PlacementOutcome::NextTurn;
    // For an open "C" this is -1, as in LexidiesNotFound; for the other categories an open slot
    // reads 0, the same as a zeroed one.
    int16_t recorded = 0;  // the score of the key afterwards
    // Counted from a new game, so 1 means placed and 0 refused. A value of 1 also switches on the
    // check of the drawn cell.
    int16_t moves = 1;
    // Left empty, the screen is not compared for a message at all.
    Message message = {};
};

const PlacementOutcome kBack = PlacementOutcome::BackToDice;

// Follows the rule cases through the dictionary and onto the screen. CAT DOG EAT under "8" passes
// the rule but is refused here, because DOG EAT is not in kWords. In the not-found notice the word
// is padded to seven characters, so BAKX is followed by three blanks and then the separating one.
const PlaceCase kPlaceCases[] = {
    {.name = "WrongLengthScoresZeroAndStaysOpen", .key = "4", .word = "HOUSE", .wordScore = 9},
    {.name = "FourLetterWord", .key = "4", .word = "BAKE", .wordScore = 11, .recorded = 11},
    {.name = "NotFound",
     .key = "4",
     .word = "BAKX",
     .wordScore = 18,
     .next = kBack,
     .moves = 0,
     .message = {.row = 22, .column = 41, .text = " BAKX    Not Found in Dictionary "}},
    {.name = "UpperFilled",
     .filled = {{1, '4', 11}},
     .key = "4",
     .word = "BAKE",
     .wordScore = 11,
     .next = kBack,
     .recorded = 11,
     .moves = 0,
     .message = {.row = 22, .column = 46, .text = " Category Already Filled "}},
    {.name = "OneWordWithASpaceScoresZero", .key = "7", .word = "CAT DOG", .wordScore = 13},
    {.name = "OneWord", .key = "7", .word = "CAT", .wordScore = 7, .recorded = 7},
    {.name = "TwoWords", .key = "8", .word = "CAT DOG", .wordScore = 13, .recorded = 13},
    {.name = "TwoWordsWithoutASpace", .key = "8", .word = "CATDOG", .wordScore = 13},
    {.name = "TwoWordsTakesTheRestAsSecond",
     .key = "8",
     .word = "CAT DOG EAT",
     .wordScore = 17,
     .next = kBack,
     .moves = 0,
     .message = {.row = 22, .column = 41, .text = " DOG EAT Not Found in Dictionary "}},
    {.name = "ThreeWords", .key = "9", .word = "CAT DOG EAT", .wordScore = 17, .recorded = 17},
    {.name = "ThreeWordsWithTwo", .key = "9", .word = "CAT DOG", .wordScore = 13},
    {.name = "ConsonantsWithY", .key = "A", .word = "BCDFGHY", .wordScore = 30, .recorded = 25},
    {.name = "ConsonantsWithAVowel",
     .key = "A",
     .word = "BCDAFGH",
     .wordScore = 24,
     .next = kBack,
     .moves = 0,
     .message = {.row = 22, .column = 44, .text = " Letter Combination Invalid "}},
    {.name = "ConsonantsSixLetters",
     .key = "A",
     .word = "BCDFGH",
     .wordScore = 24,
     .next = kBack,
     .moves = 0,
     .message = {.row = 22, .column = 44, .text = " Letter Combination Invalid "}},
    // Seven characters, but four dice and three blanks.
    {.name = "ConsonantsWithBlanks",
     .key = "A",
     .word = "R Y Y P",
     .wordScore = 12,
     .next = kBack,
     .moves = 0,
     .message = {.row = 22, .column = 44, .text = " Letter Combination Invalid "}},
    {.name = "VowelsWithY", .key = "B", .word = "AEIOUYA", .wordScore = 13, .recorded = 25},
    {.name = "VowelsWithAConsonant",
     .key = "B",
     .word = "AEIOUYB",
     .wordScore = 16,
     .next = kBack,
     .moves = 0,
     .message = {.row = 22, .column = 44, .text = " Letter Combination Invalid "}},
    {.name = "ZeroingCFillsIt", .key = "C", .zeroing = true},
    {.name = "ZeroingDLeavesItOpen", .key = "D", .zeroing = true},
    {.name = "ShortWordInCScoresZero", .key = "C", .word = "CAT", .wordScore = 7},
    {.name = "Lexidies", .key = "C", .word = "ABALONE", .wordScore = 11, .recorded = 50},
    {.name = "SevenCharactersWithABlankInCScoreZero",
     .key = "C",
     .word = "CAT DOG",
     .wordScore = 13},
    {.name = "LexidiesNotFound",
     .key = "C",
     .word = "ABALONX",
     .wordScore = 18,
     .next = kBack,
     .recorded = -1,
     .moves = 0},
    {.name = "ZeroedCIsFilled",
     .filled = {{1, 'C', 0}},
     .key = "C",
     .word = "ABALONE",
     .wordScore = 11,
     .next = kBack,
     .moves = 0,
     .message = {.row = 22, .column = 46, .text = " Category Already Filled "}},
    {.name = "NoBonusWithTwoGames",
     .games = 2,
     .filled = {{1, 'C', 50}, {2, 'C', 50}},
     .key = "C",
     .gameNumber = 2,
     .word = "ABALONE",
     .wordScore = 11,
     .next = kBack,
     .recorded = 50,
     .moves = 0,
     .message = {.row = 22, .column = 46, .text = " Category Already Filled "}},
    {.name = "Chance", .key = "D", .word = "QZX", .wordScore = 25, .recorded = 25},
    {.name = "ChanceFilled",
     .filled = {{1, 'D', 5}},
     .key = "D",
     .word = "QZX",
     .wordScore = 25,
     .next = kBack,
     .recorded = 5,
     .moves = 0,
     .message = {.row = 22, .column = 46, .text = " Category Already Filled "}},
    {.name = "SecondGameColumn",
     .games = 3,
     .key = "5",
     .gameNumber = 3,
     .word = "HOUSE",
     .wordScore = 9,
     .recorded = 9},
};

class PlaceTest : public testing::TestWithParam<PlaceCase> {};

// The data files are not copied, so the look-ups depend on kWords alone. The index is loaded last,
// once the game exists and the word list has been written.
void prepare(Engine& e, int games) {
    engineInit(e, games, {.copyDataFiles = false});
    writeDictionary(kWords);
    loadDictionaryIndex(*e.game);
}

// Writes the scores straight into the state. Cells, totals and the move count stay as they were,
// so a test that compares totals has to call updateTotals afterwards.
void fill(Game& game, const std::vector<Filled>& filled) {
    for (const Filled& f : filled) {
        ScoreSheet& sheet = game.state.sheets[f.game - 1];
        sheet.score[categoryIndex(f.key)] = f.score;
    }
}

// Sets all five turn values at once, so a second call in the same test keeps nothing of the first.
// It leaves game.state alone: bonusThisTurn survives, and the new choice still belongs to the same
// turn.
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
    // Shared between the caller of this function and the handler, since the handler goes on
    // appending after this function has returned.
    auto sent = std::make_shared<std::string>();
    // The earlier handler is kept and called for each piece sent. Replacing it outright would cut
    // off what it does with the bytes, and callerText would no longer show them.
    auto onSend = e.h.caller.onSend;
    e.h.caller.onSend = [sent, onSend](Line& line, std::string_view bytes) {
        sent->append(bytes);
        onSend(line, bytes);
    };
    return sent;
}

// " Illegal Move " stood on the frame's bottom bar for its pause; the bar is whole again.
void expectIllegalMoveShownThenErased(const Engine& e, const std::string& sent) {
    // The notice is gone by the time placeScore returns, so it can be found only in the bytes
    // sent, not on the screen.
    EXPECT_NE(sent.find(" Illegal Move "), std::string::npos);
    // The 14 columns are the length of the notice with its blanks, so a single character left over
    // would fail.
    EXPECT_EQ(callerText(e, 23, 56, 14), std::string(14, '\xDC'));
}

// Each case gets its own Engine, so no score, move or screen content carries over from one to the
// next.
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
    // A refused placement draws no new cell, so the cell and its place on the card are compared
    // only after a move.
    if (c.moves == 1) {
        // The score is right-aligned in three characters between braces: 9 gives "}  9}" and 11
        // gives "} 11}".
        EXPECT_EQ(sheet.cell[key], "}" + std::string(c.recorded < 10 ? "  " : " ") +
                                       std::to_string(c.recorded) + "}");
        // The screen shows the cell without its braces, hence the three characters from position
        // 1.
        EXPECT_EQ(callerText(e, kCategoryRows[key], gameColumn(c.gameNumber), 3),
                  sheet.cell[key].substr(1, 3));
    }
    // Tests the first character, so the default empty text skips the comparison.
    if (*c.message.text) {
        const std::string text = c.message.text;
        EXPECT_EQ(callerText(e, c.message.row, c.message.column, static_cast<int>(text.size())),
                  text);
    }
    // No case in this table meets the bonus conditions; a bonus is tested separately below.
    EXPECT_EQ(game.state.bonus100, 0);
}

INSTANTIATE_TEST_SUITE_P(Scoring, PlaceTest, testing::ValuesIn(kPlaceCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The message stands while a word is looked up; a word not found clears it for its notice.
TEST(Scoring, CheckingTheDictionaryThenTheNoticeOverIt) {
    Engine e;
    prepare(e, 1);
    Game& game = *e.game;
    // BAKE is found, so nothing replaces the message and it can still be read after the placement.
    choose(game, "4", 1, "BAKE", 11, false);
    EXPECT_EQ(placeScore(game), PlacementOutcome::NextTurn);
    EXPECT_EQ(callerText(e, 22, 38, 40), " Checking Dictionary, One Moment Please ");
    choose(game, "5", 1, "HOUSX", 11, false);
    EXPECT_EQ(placeScore(game), PlacementOutcome::BackToDice);
    // The message covered columns 38 to 77, and the comparison spans 37 to 79. Five blanks, the
    // padded word and the notice make 37 characters; resizing to 43 adds six more blanks, so any
    // remnant of the longer message on either side would show.
    std::string expected = "     HOUSX   Not Found in Dictionary ";
    expected.resize(43, ' ');
    EXPECT_EQ(callerText(e, 22, 37, 43), expected);
}

TEST(Scoring, FurtherLexidiesWithThreeGamesEarnsTheBonusIntoGameOne) {
    Engine e;
    prepare(e, 3);
    Game& game = *e.game;
    // The 0 in game 2 matters: a zeroed "C" counts as filled, and the bonus needs "C" filled in
    // all three games.
    fill(game, {{1, 'C', 50}, {2, 'C', 0}, {3, 'C', 50}});
    // The presets bypass the totals, so they are worked out here first. Otherwise the score taken
    // next would miss them, and the difference would not be just the bonus.
    updateTotals(game);
    double before = computeCurrentScore(game.state);
    choose(game, "C", 2, "ABALONE", 11, false);
    // The bonus uses up no move. The caller goes back to the dice and still has to place something
    // this turn.
    EXPECT_EQ(placeScore(game), PlacementOutcome::BackToDice);
    EXPECT_EQ(game.state.moves, 0);
    EXPECT_EQ(game.state.bonus100, 100);
    EXPECT_EQ(game.state.bonusThisTurn, 1);
    // Game 2 was chosen, but the bonus goes to game one: 50 for its "C" plus 100 makes 150, and
    // game 2 stays at 0.
    EXPECT_EQ(game.state.sheets[0].lowerTotal, 150);
    EXPECT_EQ(game.state.sheets[1].lowerTotal, 0);
    // Game one has weight 1, so the 100 counts once: 1 x 50 + 2 x 0 + 3 x 50 = 200 becomes 300.
    EXPECT_EQ(computeCurrentScore(game.state), before + 100);
    // The card is redrawn at once, with the bonus and the new sums in game one's column.
    EXPECT_EQ(callerText(e, 19, 20, 4), " 100");
    EXPECT_EQ(callerText(e, 20, 21, 3), "150");
    EXPECT_EQ(callerText(e, 23, 20, 4), " 150");
    EXPECT_EQ(callerText(e, 22, 46, 24), " 100 Point Bonus Earned ");

    // The same turn: no second word in "C", but zeroing is still allowed elsewhere.
    choose(game, "C", 1, "ABALONE", 11, false);
    const auto sent = keepSent(e);
    EXPECT_EQ(placeScore(game), PlacementOutcome::BackToDice);
    expectIllegalMoveShownThenErased(e, *sent);
    // Still 100: the refused word has not earned the bonus a second time.
    EXPECT_EQ(game.state.bonus100, 100);
    // Only "C" is closed to words for the rest of the turn; the same word still scores its 11
    // points under "7".
    choose(game, "7", 1, "ABALONE", 11, false);
    EXPECT_EQ(placeScore(game), PlacementOutcome::NextTurn);
    EXPECT_EQ(game.state.sheets[0].score[categoryIndex('7')], 11);
}

// With "C" filled in all three games a seven-letter word would earn the bonus, so only the failed
// look-up stops it. Neither the points nor the flag for this turn may be set before the word is
// found.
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
    // Set by hand while "C" is still open, which shows that the refusal comes from this flag and
    // not from a filled category.
    game.state.bonusThisTurn = 1;
    choose(game, "C", 1, "ABALONE", 11, false);
    const auto sent = keepSent(e);
    EXPECT_EQ(placeScore(game), PlacementOutcome::BackToDice);
    expectIllegalMoveShownThenErased(e, *sent);
    // The refusal leaves the open marker in place, so "C" can still be zeroed below.
    EXPECT_EQ(game.state.sheets[0].score[kCategoryC], -1);
    choose(game, "C", 1, "", 0, true);
    EXPECT_EQ(placeScore(game), PlacementOutcome::NextTurn);
    // The change from -1 to 0 is what closes "C".
    EXPECT_EQ(game.state.sheets[0].score[kCategoryC], 0);
}

// The last placement of the last game completes the card; one short of it is a next turn.
// What follows a complete card is the visit's: the placement itself asks nothing.
TEST(Scoring, TheLastPlacementCompletesTheCard) {
    // A game has 12 categories, so one game is complete at 12 moves and two at 24. The same 11
    // moves lead to a complete card with one game but only to the halfway point with two.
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
        // The sheets stay empty, so it is the move count that decides completion, not a search for
        // open categories.
        game.state.moves = c.movesBefore;
        // Zeroing "D" needs no word, so the dictionary plays no part in the outcome.
        choose(game, "D", 1, "", 0, true);
        const auto sent = keepSent(e);
        EXPECT_EQ(placeScore(game), c.next) << c.games << " games, " << c.movesBefore;
        EXPECT_EQ(game.state.moves, c.movesBefore + 1);
        EXPECT_EQ(sent->find("Another Game?"), std::string::npos);
    }
}

TEST(Scoring, UpperBonusFrom45AndNeverBack) {
    // The sums lie on both sides of the limit: 44 earns nothing, 45 earns 35. The last case
    // reaches 45 in a single category, so the sum counts and not how many are filled.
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
        // The scores add up to 44 without the bonus and 45 with it, so the total is 44 or 45 + 35
        // = 80.
        EXPECT_EQ(state.sheets[0].upperTotal, 44 + (c.bonus ? 1 : 0) + c.bonus);
        EXPECT_EQ(state.sheets[0].lowerTotal, 0);  // an open "C" counts 0
    }
    GameState state;
    // The first call grants the bonus at 45. The score then drops to 10, and the second call must
    // keep the bonus: the 45 expected below is 10 + 35, not the old sum.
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
    // Two bonuses' worth, to show that the whole amount goes into game one's grand total and into
    // no other.
    state.bonus100 = 200;
    for (int g = 0; g < 3; ++g) {
        // Open in each game; if the marker were added as a number, each grand total would be one
        // too low.
        state.sheets[g].score[kCategoryC] = -1;
        state.sheets[g].score[categoryIndex('D')] = static_cast<int16_t>(10 * (g + 1));
        state.sheets[g].score[0] = 5;
    }
    computeTotals(state);
    EXPECT_EQ(state.sheets[0].grandTotal, 5 + 10 + 200);
    EXPECT_EQ(state.sheets[1].grandTotal, 5 + 20);
    EXPECT_EQ(state.sheets[2].grandTotal, 5 + 30);
    // Each grand total is multiplied by its game number: 215 + 50 + 105 = 370.
    EXPECT_EQ(computeCurrentScore(state), 215 + 2 * 25 + 3 * 35);

    state.games = 1;  // games not in play keep what they hold
    // Worked out again, game 2 would come to 40 + 20 = 60. The 25 from before shows that
    // computeTotals stops at the number of games in play.
    state.sheets[1].score[0] = 40;
    computeTotals(state);
    EXPECT_EQ(state.sheets[1].grandTotal, 25);
}

}  // namespace
