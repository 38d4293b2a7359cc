/*
 * Calls dicePrompt and startTurn one step at a time on an engine fixture, without the loop that
 * would follow up the step they return. A test sets the game state, queues the caller's keys on
 * the line, makes the call, then compares the returned TurnStep, the state and the caller's
 * screen. The keys go in before the call because the step reads them while it runs. Steps that end
 * the visit run inside harnessRun, and endingOf turns their result into the ending to check.
 */
#include "game/turn_loop.h"

#include <gtest/gtest.h>

#include "door/door.h"
#include "engine_fixture.h"
#include "game/dice.h"
#include "game/score_card.h"
#include "platform/files.h"

namespace {

// Roll numbers before the command are 1 or 2: at 3 dicePrompt goes on to the words without reading
// one.
struct DiceCommandCase {
    const char* keys;
    int16_t rollBefore;
    TurnStep next;
    int16_t rollAfter;
    bool diceChange;  // some die other than 7 changed
};

// GoogleTest finds this by argument-dependent lookup and shows a failing case by its keys instead
// of the struct's bytes.
void PrintTo(const DiceCommandCase& c, std::ostream* os) {
    *os << c.keys;
}

class DiceCommandTest : public testing::TestWithParam<DiceCommandCase> {};

TEST_P(DiceCommandTest, Acts) {
    const DiceCommandCase& c = GetParam();
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    Game& game = *e.game;
    drawCard(game, true);
    rollAllDice(game);
    game.state.dice.rollNumber = c.rollBefore;
    // A copy, since dicePrompt changes the dice in place.
    auto before = game.state.dice.shown;
    lineQueueInput(e.h.door.line, c.keys);
    EXPECT_EQ(dicePrompt(game), c.next) << c.keys;
    EXPECT_EQ(game.state.dice.rollNumber, c.rollAfter) << c.keys;
    bool changed = false;
    // Stops at index 5, so die 7 is left out: "77" uses up a throw (roll 1 to 2) and still counts
    // as no change.
    for (int d = 0; d < 6; ++d) changed = changed || game.state.dice.shown[d] != before[d];
    EXPECT_EQ(changed, c.diceChange) << c.keys;
    EXPECT_EQ(game.turn.zeroing, c.next == TurnStep::ChooseCategory) << c.keys;
}

// A line is taken whole or refused whole: "17x" throws nothing although 1 and 7 are dice, and a
// refused line costs no roll. The repeated digit in "77" makes one throw, not two.
INSTANTIATE_TEST_SUITE_P(
    TurnLoop, DiceCommandTest,
    testing::Values(DiceCommandCase{"=\r", 1, TurnStep::DicePrompt, 2, true},
                    DiceCommandCase{"=\r", 2, TurnStep::DicePrompt, 3, true},
                    DiceCommandCase{"77\r", 1, TurnStep::DicePrompt, 2, false},
                    DiceCommandCase{"135\r", 2, TurnStep::DicePrompt, 3, true},
                    DiceCommandCase{"1 2\r", 1, TurnStep::DicePrompt, 1, false},
                    DiceCommandCase{"8\r", 1, TurnStep::DicePrompt, 1, false},
                    DiceCommandCase{"17x\r", 1, TurnStep::DicePrompt, 1, false},
                    DiceCommandCase{"\r", 1, TurnStep::DicePrompt, 1, false},
                    DiceCommandCase{"0\r", 1, TurnStep::ChooseCategory, 1, false},
                    DiceCommandCase{"z\r", 2, TurnStep::ChooseCategory, 2, false},
                    DiceCommandCase{"+\r", 1, TurnStep::WordPrompt, 1, false},
                    DiceCommandCase{"p\r", 1, TurnStep::WordPrompt, 1, false},
                    DiceCommandCase{"s\r", 2, TurnStep::DicePrompt, 2, false},
                    DiceCommandCase{"/\r", 1, TurnStep::DicePrompt, 1, false}));

TEST(TurnLoop, AfterTheThirdThrowTheWordsAreAskedAtOnce) {
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    Game& game = *e.game;
    // No keys are queued: at roll 3 the step has to return before it draws or reads the dice
    // prompt.
    game.state.dice.rollNumber = 3;
    EXPECT_EQ(dicePrompt(game), TurnStep::WordPrompt);
    EXPECT_FALSE(screenContains(e.h.callerScreen, "Change Which Dice:"));
}

TEST(TurnLoop, DicePromptShowsMinutesScoreAndItsTwoLines) {
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    Game& game = *e.game;
    drawCard(game, true);
    game.state.sheets[0].grandTotal = 42;
    // An empty line is refused and ends the step, which leaves the prompt on the screen to be
    // read.
    lineQueueInput(e.h.door.line, "\r");
    dicePrompt(game);
    EXPECT_EQ(callerText(e, 17, 38, 34), "(=) Change All Dice, (+) Play Dice");
    EXPECT_EQ(callerText(e, 18, 38, 18), "Change Which Dice:");
    EXPECT_EQ(callerText(e, 7, 67, 7), "     42");
    EXPECT_EQ(callerText(e, 9, 39, 23), "[  60  Mins Remaining ]");
}

TEST(TurnLoop, TurnStartThrowsAllDiceAndShowsTheHighScore) {
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    Game& game = *e.game;
    drawCard(game, true);
    // Leftovers of an earlier turn. The roll number goes from 3 to 1, not 0, because the opening
    // throw counts as the first roll.
    game.state.bonusThisTurn = 1;
    game.state.hiScore = 1234;
    game.state.dice.rollNumber = 3;
    EXPECT_EQ(startTurn(game), TurnStep::DicePrompt);
    EXPECT_EQ(game.state.bonusThisTurn, 0);
    EXPECT_EQ(game.state.dice.rollNumber, 1);
    for (const std::string& shown : game.state.dice.shown) EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(callerText(e, 4, 67, 7), "   1234");
    EXPECT_EQ(callerText(e, 9, 77, 1), "1");
}

TEST(TurnLoop, InstructionsThenTheCardAgain) {
    Engine e;
    engineInit(e, 1);
    Game& game = *e.game;
    rollAllDice(game);
    lineQueueInput(e.h.door.line, "i\r");
    for (int i = 0; i < 12; ++i) lineQueueInput(e.h.door.line, "\r");
    EXPECT_EQ(dicePrompt(game), TurnStep::DicePrompt);
    EXPECT_TRUE(screenContains(e.h.callerScreen, "Game Number---->"));
    // The first die's letter is back in its place, so the card was redrawn from the state after
    // the instructions.
    EXPECT_EQ(callerText(e, 13, 40, 1), game.state.dice.shown[0]);
}

struct QuitCase {
    const char* name;
    int16_t moves;
    const char* answer;
    bool asked;
    bool kept;  // the step leaves the set under way for the visit's top to save
};

class QuitTest : public testing::TestWithParam<QuitCase> {};

TEST_P(QuitTest, Quits) {
    const QuitCase& c = GetParam();
    Engine e;
    engineInit(e, 1);
    Game& game = *e.game;
    // Padded to 30 characters (7 + 23). The file name checked below takes the first eight, "RED
    // FOX " with each blank as Z, and the record number 3 as its extension.
    game.config.playerKey = "RED FOX" + std::string(23, ' ');
    game.playerRecordNumber = 3;
    rollAllDice(game);
    game.state.moves = c.moves;
    bool sawQuestion = false;
    // Takes the place of the harness's handler, so it has to write the screen itself. The question
    // is looked for after every send and remembered, as later output may wipe it before the step
    // returns.
    e.h.caller.onSend = [&](Line&, std::string_view bytes) {
        screenWrite(e.h.callerScreen, bytes);
        sawQuestion = sawQuestion || screenContains(e.h.callerScreen, " Save This Game? <Y/n> ");
    };
    lineQueueInput(e.h.door.line, std::string("q\r") + c.answer);
    MaybeEnding ending;
    int code = harnessRun(e.h, [&](Door&) { return ending = endingOf(dicePrompt(game)); });
    EXPECT_NE(code, -1);  // the visit ended
    EXPECT_EQ(sawQuestion, c.asked);
    EXPECT_EQ(ending, c.kept ? Ending::LeftToResume : Ending::Left);
    EXPECT_EQ(screenContains(e.h.callerScreen, " Saving Current Game "), c.kept);
    EXPECT_FALSE(fileExists("REDZFOXZ.003"));  // saved at the visit's top only
}

INSTANTIATE_TEST_SUITE_P(TurnLoop, QuitTest,
                         testing::Values(QuitCase{"BeforeAnyPlacement", 0, "", false, false},
                                         QuitCase{"AnswerN", 1, "n", true, false},
                                         QuitCase{"AnswerY", 2, "y", true, true},
                                         QuitCase{"EnterSaves", 2, "\r", true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(TurnLoop, PromptTimeOutLeavesKeepingTheSetUnderWay) {
    Engine e;
    engineInit(e, 1);
    Game& game = *e.game;
    game.config.playerKey = "RED FOX" + std::string(23, ' ');
    game.playerRecordNumber = 3;
    game.config.inputTimeoutSeconds = 60;
    rollAllDice(game);
    // With placements on the card and no key typed, the time-out keeps the set without waiting for
    // an answer about saving.
    game.state.moves = 4;
    MaybeEnding ending;
    int code = harnessRun(e.h, [&](Door&) { return ending = endingOf(dicePrompt(game)); });
    EXPECT_NE(code, -1);
    EXPECT_EQ(ending, Ending::LeftToResume);
    EXPECT_TRUE(screenContains(e.h.callerScreen, " Saving Current Game "));
}

}  // namespace
