/*
 * Checks how typed words, shortcuts and answers become the state of a turn. A parameterised table
 * compares entries directly with a set of dice, while the other tests queue keys on the caller's
 * line and run wordPrompt or chooseCategory through runStep. A step returns the next TurnStep and
 * leaves its results in game.turn, so chooseCategory continues from what wordPrompt stored when
 * both run on one Engine. Dice and keys have to be in place before the step that reads them.
 */
#include "game/word_entry.h"

#include <gtest/gtest.h>

#include <sstream>

#include "door/door.h"
#include "engine_fixture.h"
#include "game/turn_loop.h"
#include "platform/line.h"

namespace {

// One row of the table. The score is compared when valid is true, so the 0 in a refused row is a
// filler.
struct DiceCheckCase {
    const char* dice;
    const char* entry;
    bool valid;
    int score;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// DiceCheckCase; without it a failing parameter is printed as raw bytes.
void PrintTo(const DiceCheckCase& c, std::ostream* os) {
    *os << c.dice << " " << c.entry;
}

class DiceCheckTest : public testing::TestWithParam<DiceCheckCase> {};

TEST_P(DiceCheckTest, Checks) {
    const DiceCheckCase& c = GetParam();
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    setDice(*e.game, c.dice);
    DiceCheck check = checkAgainstDice(*e.game, c.entry);
    EXPECT_EQ(check.valid, c.valid) << c.dice << " " << c.entry;
    if (c.valid) {
        EXPECT_EQ(check.wordScore, c.score) << c.dice << " " << c.entry;
    }
}

// A die serves one letter, and blanks between or after letters cost nothing: FREY CAP uses all
// seven dice for 20. The blank die adds 0, so AX on ARESOB? scores just the 1 of its A, and X?
// fails because both characters claim the same die.
INSTANTIATE_TEST_SUITE_P(
    WordEntry, DiceCheckTest,
    testing::Values(
        DiceCheckCase{"FREYACP", "FREE", false, 0},  // one E only
        DiceCheckCase{"FREYACP", "FEY", true, 9}, DiceCheckCase{"FREYACP", "FREY CAP", true, 20},
        DiceCheckCase{"FREYACP", "FRY  ", true, 10}, DiceCheckCase{"FREYACP", "F1", false, 0},
        DiceCheckCase{"ARESOO?", "ZOO", true, 2},   // the blank covers Z, worth 0
        DiceCheckCase{"ARESOB?", "ZOO", false, 0},  // second O missing too
        DiceCheckCase{"ARESOB?", "AX", true, 1},
        DiceCheckCase{"ARESOBP", "AX", false, 0},  // no blank shown
        // A typed "?" needs the blank shown and uses it up.
        DiceCheckCase{"ARESOB?", "A?", true, 1}, DiceCheckCase{"ARESOBP", "A?", false, 0},
        DiceCheckCase{"ARESOB?", "X?", false, 0}, DiceCheckCase{"ARESOB?", "?X", false, 0},
        DiceCheckCase{"ARESOB?", "??", false, 0}, DiceCheckCase{"ARESOB?", "ARESOB?", true, 11}));

// Drives one step with the caller's keys queued.
StepResult runStep(Engine& e, StepResult (*step)(Game&), const std::string& keys) {
    // The keys go in first because the step reads them while it runs. Several answers may be
    // queued together, with \r ending each.
    lineQueueInput(e.h.door.line, keys);
    return step(*e.game);
}

TEST(WordEntry, EntryIsUpperCasedAndCheckedThenCategoryAndGame) {
    Engine e;
    engineInit(e, 2, {.copyDataFiles = false});
    Game& game = *e.game;
    setDice(game, "FREYACP");
    EXPECT_EQ(runStep(e, wordPrompt, "fey\r"), TurnStep::ChooseCategory);
    EXPECT_EQ(game.turn.word, "FEY");
    EXPECT_EQ(game.turn.wordScore, 9);
    // One call takes both answers, the category first and then the game number.
    EXPECT_EQ(runStep(e, chooseCategory, "3\r2\r"), TurnStep::PlaceScore);
    EXPECT_EQ(game.turn.category, "3");
    EXPECT_EQ(game.turn.gameNumber, 2);
    EXPECT_TRUE(screenContains(e.h.callerScreen, "Enter Game Number (1-2): "));
}

// Trailing blanks would count as characters in the length rules of the categories.
TEST(WordEntry, TrailingBlanksAreDroppedFromTheEntry) {
    // An entry of blanks alone shrinks to nothing and goes back to the dice, as a bare \r does.
    struct Case {
        const char* keys;
        TurnStep next;
        const char* word;
    } cases[] = {{"fry  \r", TurnStep::ChooseCategory, "FRY"},
                 {"FREY CAP \r", TurnStep::ChooseCategory, "FREY CAP"},
                 {"   \r", TurnStep::DicePrompt, ""}};
    for (const Case& c : cases) {
        Engine e;
        engineInit(e, 1, {.copyDataFiles = false});
        setDice(*e.game, "FREYACP");
        EXPECT_EQ(runStep(e, wordPrompt, c.keys), c.next) << c.keys;
        EXPECT_EQ(e.game->turn.word, c.word) << c.keys;
    }
}

// The game number is asked with one game too, and the shipped instructions say so.
TEST(WordEntry, TheGameNumberIsAskedWithOneGameAsTheInstructionsSay) {
    Engine e;
    engineInit(e, 1);
    setDice(*e.game, "FREYACP");
    EXPECT_EQ(runStep(e, wordPrompt, "FEY\r"), TurnStep::ChooseCategory);
    EXPECT_EQ(runStep(e, chooseCategory, "3\r1\r"), TurnStep::PlaceScore);
    EXPECT_TRUE(screenContains(e.h.callerScreen, "Enter Game Number (1-1): "));
    std::string text;  // the file's words joined by single blanks
    std::istringstream words(readTestFile("LEXIDIE.INS"));
    // Splitting at whitespace and joining again lets a phrase match even where the file breaks it
    // across two lines.
    for (std::string word; words >> word;) text += word + " ";
    EXPECT_NE(text.find("and the game number (1 when you play one game)."), std::string::npos);
    EXPECT_EQ(text.find("more than one game"), std::string::npos);
}

TEST(WordEntry, InvalidEntryShowsItsMessage) {
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    setDice(*e.game, "FREYACP");
    EXPECT_EQ(runStep(e, wordPrompt, "FREE\r"), TurnStep::DicePrompt);
    // The comparison covers all 43 columns, so the two closing blanks are part of the expected
    // text.
    EXPECT_EQ(callerText(e, 21, 37, 43), " Invalid Character Found in Your Response  ");
}

TEST(WordEntry, ShortcutsTakeAllSevenDice) {
    // preset is the category the shortcut fixes. The score is 20 in each row because the same
    // seven dice are taken.
    struct Case {
        const char* keys;
        const char* preset;
        int score;
    } cases[] = {{"$\r", "D", 20}, {"#\r", "A", 20}, {"!\r", "B", 20}};
    for (const Case& c : cases) {
        Engine e;
        engineInit(e, 1, {.copyDataFiles = false});
        setDice(*e.game, "FREYACP");
        EXPECT_EQ(runStep(e, wordPrompt, c.keys), TurnStep::ChooseCategory);
        EXPECT_EQ(e.game->turn.word, "FREYACP");
        EXPECT_EQ(e.game->turn.wordScore, c.score);
        EXPECT_EQ(e.game->turn.categoryPreset, c.preset);
        // No category question with a shortcut: the game number comes next.
        EXPECT_EQ(runStep(e, chooseCategory, "1\r"), TurnStep::PlaceScore);
        EXPECT_EQ(e.game->turn.category, c.preset);
    }
}

TEST(WordEntry, ConsonantShortcutWithTheBlankAsksForItsLetter) {
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    setDice(*e.game, "FRSYNC?");
    // "1" and "[" are not letters: asked again; then T.
    EXPECT_EQ(runStep(e, wordPrompt, "#\r1\r[\rt\r"), TurnStep::ChooseCategory);
    EXPECT_EQ(e.game->turn.word, "FRSYNCT");
    // F, R, S, Y, N and C add up to 18; the T stands on the blank die and adds 0.
    EXPECT_EQ(e.game->turn.wordScore, 4 + 2 + 2 + 4 + 2 + 4);
    EXPECT_EQ(callerText(e, 19, 40, 7), "FRSYNCT");
}

TEST(WordEntry, ARefusedBlankLetterIsErasedBeforeTheQuestionComesAgain) {
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    setDice(*e.game, "FRSYNC?");
    std::string asked;
    // The hook runs while the step waits for input, here after the 1 was refused and the question
    // is back. It copies the row before queueing the answer, which would change what is shown.
    // Once asked is filled, later calls return at once, so the answer is queued a single time.
    e.h.caller.onIdle = [&e, &asked](Line& line) {
        if (!asked.empty()) return;
        asked = callerText(e, 20, 37, 43);
        lineQueueInput(line, "t\r");
    };
    EXPECT_EQ(runStep(e, wordPrompt, "#\r1\r"), TurnStep::ChooseCategory);
    // The question fills 35 of the 43 columns read and the last 8 must be blank, so a leftover 1
    // would fail here.
    EXPECT_EQ(asked, std::string(" Letter to Substitute for the '?': ") + std::string(8, ' '));
}

TEST(WordEntry, EmptyBlankLetterGoesBack) {
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    setDice(*e.game, "FRSYNC?");
    // A typed ? asks for its letter just as the shortcut does. C and S are on the dice, so the
    // second \r is the empty answer to that question.
    EXPECT_EQ(runStep(e, wordPrompt, "C?S\r\r"), TurnStep::DicePrompt);
}

TEST(WordEntry, ZeroingAndEmptyEntry) {
    struct Case {
        const char* keys;
        TurnStep next;
        bool zeroing;
    } cases[] = {{"0\r", TurnStep::ChooseCategory, true},
                 {"z\r", TurnStep::ChooseCategory, true},
                 {"\r", TurnStep::DicePrompt, false}};
    for (const Case& c : cases) {
        Engine e;
        engineInit(e, 1, {.copyDataFiles = false});
        setDice(*e.game, "FREYACP");
        EXPECT_EQ(runStep(e, wordPrompt, c.keys), c.next) << c.keys;
        EXPECT_EQ(e.game->turn.zeroing, c.zeroing) << c.keys;
    }
}

TEST(WordEntry, CategoryAndGameAnswersThatGoBack) {
    // The first four fail at the category, so no second answer is queued for them. The rest pass
    // category 3 and then fail on a game number outside 1 to 3, a letter or an empty answer.
    const char* keys[] = {"2X\r", "AB\r", "E\r", "\r", "3\r0\r", "3\r4\r", "3\rx\r", "3\r\r"};
    for (const char* k : keys) {
        Engine e;
        engineInit(e, 3, {.copyDataFiles = false});
        EXPECT_EQ(runStep(e, chooseCategory, k), TurnStep::DicePrompt) << k;
    }
    Engine e;
    engineInit(e, 3, {.copyDataFiles = false});
    EXPECT_EQ(runStep(e, chooseCategory, "a\r3\r"), TurnStep::PlaceScore);
    EXPECT_EQ(e.game->turn.category, "A");
    EXPECT_EQ(e.game->turn.gameNumber, 3);
}

}  // namespace
