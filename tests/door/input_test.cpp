// getInput and its supervision: line editing from both keyboards, the maximum length, word
// wrap and backspacing over it, the call time-out, the 300-second inactivity limit, the
// caller's time running out, a lost carrier, and the two continue prompts.
#include "door/input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/status_line.h"
#include "door/door.h"
#include "support/harness.h"

namespace {

// Moments and limits below are whole seconds times this, because the harness clock counts in
// milliseconds.
constexpr int64_t kSecond = 1000;

// What the caller sends at given moments (ms after the start); whenever the door waits with
// nothing queued before the next moment, the clock moves on.
struct CallerEvent {
    // The earliest moment, not an exact one: the event goes out at the first idle call at or after
    // it.
    int64_t atMs;
    std::string bytes;
    // Sets the line's carrierGone in the same idle call that queues the bytes, so an event can be
    // a bare hang-up with empty bytes.
    bool dropCarrier = false;
};

// Installs the script as the line's idle callback, replacing one already there. Only the event at
// the front is looked at, so the list must be in time order, and one idle call delivers at most
// one event. The list and the index are shared pointers because the callback outlives this
// function; h is held by reference and must outlive the callback.
void callerTimeline(Harness& h, std::vector<CallerEvent> events) {
    auto queue = std::make_shared<std::vector<CallerEvent>>(std::move(events));
    auto next = std::make_shared<size_t>(0);
    h.caller.onIdle = [&h, queue, next](Line& line) {
        if (*next >= queue->size()) return;
        const CallerEvent& event = (*queue)[*next];
        if (h.clock.monotonicMs() - h.startMs < event.atMs) return;
        ++*next;
        if (event.dropCarrier) line.carrierGone = true;
        lineQueueInput(line, event.bytes);
    };
}

// Presses one console key, once, at the first idle call at or after atMs. The flag lives behind a
// shared pointer so that it outlives this function and can be changed from inside the callback. It
// replaces the keyboard's idle callback, so a test can't combine it with one of its own.
void consoleAt(Harness& h, int64_t atMs, std::string key) {
    auto pressed = std::make_shared<bool>(false);
    h.keyboard.onIdle = [&h, atMs, key, pressed](Console&) {
        if (*pressed || h.clock.monotonicMs() - h.startMs < atMs) return;
        *pressed = true;
        h.keyboard.keys.push_back(key);
    };
}

// The bytes that arrived but that getInput did not take. They stay in the line for the next call.
std::string leftInLine(const Line& line) {
    return std::string(line.received.begin(), line.received.end());
}

// Time on the harness clock, not the machine's, so tests can compare it exactly and minutes of
// waiting cost nothing.
int64_t elapsedMs(const Harness& h) {
    return h.clock.monotonicMs() - h.startMs;
}

// Gives each test a started door with a cleared screen. Tests that need other options, or a fresh
// door for each case, build a Harness of their own and leave h alone.
class InputTest : public ::testing::Test {
  protected:
    Harness h;
    void start(const HarnessOptions& options = {}) {
        harnessInit(h, options);
        h.door.caller.dropFileKind = kDropChainTxt;  // nothing to write back at the end
        clearScreen(h.door);
        statusClock(h.door);
    }
    void SetUp() override { start(); }
    // What the caller's terminal would show, as against consoleRow, the sysop's side. Checking
    // both catches an echo that reached one screen and not the other.
    std::string callerRow(int row) const { return screenRowText(h.callerScreen, row); }
    std::string consoleRow(int row) const { return screenRowText(h.door.console.screen, row); }
};

// The two ways to meet a full answer are the first two cases. With a maximum of 3 and "abcde",
// ending at the maximum returns on the "c" and leaves "de" and Enter in the line; otherwise "d"
// and "e" ring one bell each, 2 in all, and Enter is still needed to return.
TEST_F(InputTest, EditingAndTheMaximumLength) {
    struct Case {
        const char* name;
        int16_t maxLength;
        int16_t endAtMaximum;
        int16_t echo;
        std::string typed;
        std::string result;
        std::string shown;  // on row 1 of both screens
        int bells;
        std::string left;  // still waiting in the line
    };
    // A maximum of 0 refuses nothing in these cases. Keys that type nothing take no room either:
    // with a maximum of 2, the two UTF-8 letters between "a" and "b" leave space for both and ring
    // no bell.
    const std::vector<Case> cases = {
        {"end at maximum returns at once", 3, 1, 1, "abcde\r", "abc", "abc", 0, "de\r"},
        {"extra characters refused with a bell", 3, 0, 1, "abcde\r", "abc", "abc", 2, ""},
        {"one key answers", 1, 1, 1, "x\r", "x", "x", 0, "\r"},
        {"Enter alone answers empty", 1, 1, 1, "\r", "", "", 0, ""},
        {"backspace makes room again", 2, 0, 1, "ab\bc\r", "ac", "ac", 0, ""},
        {"backspace", 0, 0, 1, "abc\b\bd\r", "ad", "ad", 0, ""},
        {"backspace on nothing", 0, 0, 1, "\b\bab\r", "ab", "ab", 0, ""},
        {"DEL erases like backspace", 3, 0, 1,
         "abc\x7f\x7f"
         "d\r",
         "ad", "ad", 0, ""},
        {"cursor, Delete and function keys type nothing", 0, 0, 1, "a\x1b[A\x1b[3~\x1bOPb\r", "ab",
         "ab", 0, ""},
        {"a late cursor report types nothing", 0, 0, 1, "\x1b[12;40Rn\r", "n", "n", 0, ""},
        {"ESC and a key (Alt) types nothing", 0, 0, 1, "\x1bnm\r", "m", "m", 0, ""},
        {"a UTF-8 letter is one ignored key", 2, 0, 1,
         "a\xc3\xa9\xe2\x82\xac"
         "b\r",
         "ab", "ab", 0, ""},
        {"control and high bytes ignored", 0, 0, 1, "a\x01\xe9\tb\r", "ab", "ab", 0, ""},
        {"markup characters echo as they are", 0, 0, 1, "{x}\r", "{x}", "{x}", 0, ""},
        {"echo off shows nothing", 0, 0, 0, "abc\b\r", "ab", "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters. Clearing the screen puts the cursor back on row 1 for the checks
        // below, and it also sends bytes, so the sent record is emptied after it. Emptying the
        // received bytes drops what the last case left: its "de" and Enter would otherwise be the
        // start of this answer.
        clearScreen(h.door);
        h.door.line.received.clear();
        h.caller.sent.clear();
        lineQueueInput(h.door.line, c.typed);
        const InputResult result = getInput(
            h.door,
            {.maxLength = c.maxLength, .endAtMaximum = c.endAtMaximum != 0, .echo = c.echo != 0});
        EXPECT_EQ(result.answer, c.result);
        EXPECT_EQ(std::count(h.caller.sent.begin(), h.caller.sent.end(), '\a'), c.bells);
        EXPECT_EQ(leftInLine(h.door.line), c.left);
        // Padded to the full 80 columns, so a character that should have been erased, or one
        // echoed after a refusal, fails the comparison.
        const std::string shown = c.shown + std::string(80 - c.shown.size(), ' ');
        EXPECT_EQ(callerRow(1), shown);
        EXPECT_EQ(consoleRow(1), shown);
        EXPECT_EQ(h.door.display.cursorRow, 2);  // a new line after the answer
    }
}

// What terminals (and a hostile caller) send, each decoded whole and typing nothing, in one
// read and one byte a read. The keys around a sequence, Enter and Backspace in one left
// unfinished, are kept.
TEST_F(InputTest, EscapeSequencesTypeNothingHoweverTheyArrive) {
    // Kept apart and joined with + because a hex escape in a literal takes in the hex digits after
    // it: ESC written directly before a "b" would become one other character.
    const std::string esc = "\x1b";
    // Built by count, since a string made from a plain literal stops at its first NUL.
    const std::string nul(1, '\0');
    struct Case {
        const char* name;
        std::string typed;
        std::string answer;
    };
    // A sequence swallows its final byte and nothing after it: in "a", ESC, "[1;5A", "b" the "A"
    // goes and the "b" is typed. Enter and BS are never swallowed by an unfinished sequence, so
    // "ab", ESC, BS, "c" gives "ac". DEL differs: straight after ESC it belongs to the Alt key,
    // and "a", ESC, DEL, "b" keeps the "a".
    const std::vector<Case> cases = {
        {"Alt and a letter", "a" + esc + "xb\r", "ab"},
        {"Alt and Backspace", "a" + esc + "\x7f" + "b\r", "ab"},
        {"ESC twice and a letter", "a" + esc + esc + "xb\r", "ab"},
        {"cursor up, CSI and SS3", "a" + esc + "[A" + esc + "OAb\r", "ab"},
        {"a modifier", "a" + esc + "[1;5Ab\r", "ab"},
        {"old xterm's Shift-F1", "a" + esc + "O2Pb\r", "ab"},
        {"Linux console F1 to F5",
         esc + "[[A" + esc + "[[B" + esc + "[[C" + esc + "[[D" + esc + "[[E1\r", "1"},
        {"NUL and a scan code", nul + "-" + nul + "1" + "2\r", "2"},
        {"NUL and NUL", "a" + nul + nul + "b\r", "ab"},
        {"8-bit CSI",
         "a\x9b"
         "15~b\r",
         "ab"},
        {"8-bit SS3", "a\x8ftb\r", "ab"},
        {"a parameter past any number", "a" + esc + "[999999999999999999~b\r", "ab"},
        {"400 separators", "a" + esc + "[" + std::string(400, ';') + "15~b\r", "ab"},
        {"300 digits, then Enter", "a" + esc + "[" + std::string(300, '7') + "\r", "a"},
        {"a late cursor report", esc + "[24;80Rn\r", "n"},
        {"intermediates (a character set)", "a" + esc + "(Bb\r", "ab"},
        {"ESC restarts a sequence", "a" + esc + "[12" + esc + "[Ab\r", "ab"},
        {"an 8-bit control alone",
         "a\x85"
         "b\r",
         "ab"},
        {"a UTF-8 letter holding 0x9b is no CSI",
         "\xc4\x9b"
         "15\r",
         "15"},
        {"Enter after a lone ESC", "a" + esc + "\r", "a"},
        {"Backspace after a lone ESC", "ab" + esc + "\bc\r", "ac"},
        {"Enter in a sequence", "a" + esc + "[12\r", "a"},
        {"Enter after a lone NUL", "a" + nul + "\r", "a"},
        {"Backspace after a lone NUL", "ab" + nul + "\bc\r", "ac"},
    };
    for (const Case& c : cases) {
        // The second round makes getInput wait in the middle of a sequence, so what it has decoded
        // so far must survive from one read to the next. An ESC at the end of a read can't be
        // taken as finished.
        for (const bool byteByByte : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byteByByte ? ", a byte a read" : ""));
            // A new door for each run, so a sequence left half done by one case can't eat the
            // first key of the next.
            Harness run;
            harnessInit(run, {});
            run.door.caller.dropFileKind = kDropChainTxt;
            if (byteByByte) {
                // Counts the bytes sent so far. One is queued per idle call, and after the last
                // nothing more comes, so a case must end its own line with Enter.
                auto next = std::make_shared<size_t>(0);
                run.caller.onIdle = [&c, next](Line& line) {
                    if (*next < c.typed.size()) lineQueueInput(line, c.typed.substr((*next)++, 1));
                };
            } else {
                lineQueueInput(run.door.line, c.typed);
            }
            EXPECT_EQ(getInput(run.door, {.maxLength = 60, .endAtMaximum = false}).answer,
                      c.answer);
        }
    }
}

// Telnet's Enter, CR NUL, arriving on a line that is not telnet: the NUL is no scan code.
TEST_F(InputTest, TheNulAfterEnterTakesNoKey) {
    // The length is given because the NUL would otherwise end the string: "1", CR, NUL, "2", CR
    // are 5 bytes. The literal is in two pieces because a 2 directly after the NUL's escape would
    // be read as part of it.
    lineQueueInput(h.door.line, std::string("1\r\0"
                                            "2\r",
                                            5));
    // This call returns at the CR, so the NUL is met by the next one. Taken there as the start of
    // a scan code it would swallow the "2" and the second answer would be empty.
    EXPECT_EQ(getInput(h.door, {}).answer, "1");
    EXPECT_EQ(getInput(h.door, {}).answer, "2");
}

// Console keys and caller bytes are both waiting when getInput starts. The console's are taken
// first and the caller's follow in the same answer, so "x", "y" and "12" make "xy12"; Enter from
// either side ends the line.
TEST_F(InputTest, BothKeyboardsTypeIntoOneLine) {
    struct Case {
        const char* name;
        // In a local run the console types as the caller, and nothing may go out on the line.
        bool local;
        std::vector<std::string> keys;
        std::string callerTyped;
        std::string result;
    };
    const std::vector<Case> cases = {
        {"console first, caller's keys kept", false, {"x", "y"}, "12\r", "xy12"},
        {"the sysop ends the line", false, {"o", "k", "\r"}, "", "ok"},
        {"a sysop key types nothing", false, {kKeyHome, "z", "\r"}, "", "z"},
        {"local run: the console is the caller", true, {"a", "b", "\b", "c", "\r"}, "", "ac"},
        {"a console DEL is typed as ever", true, {"a", "\x7f", "\r"}, "", "a\x7f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness local;
        HarnessOptions options;
        options.local = c.local;
        harnessInit(local, options);
        clearScreen(local.door);
        statusClock(local.door);
        for (const std::string& key : c.keys) local.keyboard.keys.push_back(key);
        lineQueueInput(local.door.line, c.callerTyped);
        EXPECT_EQ(getInput(local.door, {.endAtMaximum = false}).answer, c.result);
        std::string shown = c.result;
        std::erase(shown, '\x7f');  // the screen shows no DEL
        EXPECT_EQ(screenRowText(local.door.console.screen, 1).substr(0, shown.size()), shown);
        if (c.local) {
            EXPECT_TRUE(local.caller.sent.empty());
        }
    }
}

// 75 letters, a blank and three more reach column 80: "bcd" moves to the next line.
const std::string kLongWord(75, 'a');

// The screens are looked at from the idle callback, while getInput is still waiting with its keys
// used up; after it returns, the wrapped state would be gone.
TEST_F(InputTest, WrapAtTheLastBlankAndBackspaceOverIt) {
    struct Check {
        std::string row1, row2;
        int16_t cursorRow, cursorColumn;
    };
    // Both screens must agree with each other and with the door's own cursor, since later output
    // is placed from that cursor.
    auto expectScreens = [&](const Check& want) {
        for (const Screen* screen : {&h.door.console.screen, &h.callerScreen}) {
            EXPECT_EQ(screenRowText(*screen, 1),
                      want.row1 + std::string(80 - want.row1.size(), ' '));
            EXPECT_EQ(screenRowText(*screen, 2),
                      want.row2 + std::string(80 - want.row2.size(), ' '));
        }
        EXPECT_EQ(h.door.display.cursorRow, want.cursorRow);
        EXPECT_EQ(h.door.display.cursorColumn, want.cursorColumn);
    };
    int step = 0;
    // Each wait with nothing queued is one step: check what the last keys did, then queue the
    // next. A third wait means that Enter did not end the line.
    h.caller.onIdle = [&](Line& line) {
        switch (step++) {
            case 0:
                expectScreens({kLongWord + " ", "bcd", 2, 4});
                // Three backspaces empty row 2 and the cursor returns to row 1: 75 letters and the
                // blank fill columns 1 to 76, so it stands at 77. The blank itself is still there.
                lineQueueInput(line, "\b\b\b");
                break;
            case 1:
                // The new line is empty: the cursor is back after the blank on row 1.
                expectScreens({kLongWord + " ", "", 1, 77});
                // This backspace erases the blank in column 76 and the "Z" takes its place, so the
                // answer is the long word and "Z" with nothing between.
                lineQueueInput(line, "\bZ\r");
                break;
            default:
                FAIL() << "the line should have ended";
        }
    };
    lineQueueInput(h.door.line, kLongWord + " bcd");
    EXPECT_EQ(getInput(h.door, {.endAtMaximum = false}).answer, kLongWord + "Z");
    // Proves that both checks above ran; expectations inside a callback that is never called would
    // pass silently.
    EXPECT_EQ(step, 2);
    // Columns 71 to 78: the last five letters, the "Z" in column 76 and two blanks where the old
    // text stood.
    EXPECT_EQ(screenRowText(h.door.console.screen, 1).substr(70, 8), "aaaaaZ  ");
}

TEST_F(InputTest, WrappedLinesJoinIntoTheAnswer) {
    // The prompt is getInput's own: typing starts after it, at column 6.
    auto ask = [&](const std::string& typed) {
        // Also puts an end to the first question's text, so the rows checked hold this answer
        // alone.
        clearScreen(h.door);
        lineQueueInput(h.door.line, typed);
        return getInput(
                   h.door,
                   {.endAtMaximum = false, .prompt = "Say: ", .promptAt = {.row = 5, .column = 1}})
            .answer;
    };
    // The prompt takes columns 1 to 5 and the letters 6 to 75. With the blank and "bcd" the line
    // is full at the same place as above, "bcd" moves to row 6, and "ef" is typed after it there.
    // The answer keeps the blank and has no sign of the break.
    EXPECT_EQ(ask(std::string(70, 'w') + " bcd" + "ef\r"), std::string(70, 'w') + " bcdef");
    EXPECT_EQ(screenRowText(h.callerScreen, 6).substr(0, 6), "bcdef ");
    // A backspace into the first line comes back to its end, after the prompt.
    EXPECT_EQ(ask(std::string(70, 'w') + " bcd" + "\b\b\b\b!\r"), std::string(70, 'w') + "!");
    // Three backspaces take "bcd" on row 6 and the fourth takes the blank on row 5. The 77 columns
    // are the prompt's 5, 70 letters, the "!" and one blank.
    EXPECT_EQ(screenRowText(h.callerScreen, 5).substr(0, 77),
              "Say: " + std::string(70, 'w') + "! ");
}

TEST_F(InputTest, NoMoreThanTwentyWrappedLines) {
    std::string text;
    while (text.size() < 2400) text += "abcdefgh ";
    // 267 words of nine characters make 2403, more than the 1680 that 21 full rows hold, so typing
    // goes on well past the last wrap allowed.
    lineQueueInput(h.door.line, text + "\r");
    // Nothing lost, nothing doubled.
    EXPECT_EQ(getInput(h.door, {.endAtMaximum = false}).answer, text);
    // Twenty wraps from row 1 end on row 21; the answer's new line takes the cursor to 22.
    EXPECT_EQ(h.door.display.cursorRow, 22);
}

// The time-out is counted in whole seconds of the clock, so the start within a second moves the
// end by less than one: a limit of 5 ends between 5 and 6 seconds.
TEST_F(InputTest, TimeoutEndsThePromptFiveToSixSecondsAfterEntry) {
    struct Case {
        const char* name;
        int millisecond;  // where in its second the call starts
        int32_t timeout;
        bool typing;
    };
    const std::vector<Case> cases = {
        {"on a whole second", 0, 5, false},
        {"half way into a second", 500, 5, false},
        {"just before a second", 999, 5, false},
        {"while the caller types", 300, 5, true},
        {"a negative time-out counts the same", 0, -5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness timed;
        HarnessOptions options;
        options.start.millisecond = c.millisecond;
        harnessInit(timed, options);
        statusClock(timed.door);
        if (c.typing) {
            // Here a key is always waiting, so the clock would not move by itself and the callback
            // has to advance it. Keys don't extend this time-out, unlike the inactivity limit.
            timed.caller.onIdle = [&timed](Line& line) {
                timed.clock.advanceMs(250);  // a key every quarter second
                lineQueueInput(line, "a");
            };
        }
        const InputResult result =
            getInput(timed.door, {.timeout = c.timeout, .endAtMaximum = false});
        EXPECT_TRUE(result.timedOut);
        // Letters typed before the time-out are dropped, not returned as a partial answer.
        EXPECT_EQ(result.answer, "");
        // A time-out ends this prompt and not the visit, so the caller of getInput carries on.
        EXPECT_FALSE(result.ending);
        const int64_t elapsed = elapsedMs(timed);
        EXPECT_GE(elapsed, 5 * kSecond);
        EXPECT_LE(elapsed, 6 * kSecond);
    }
}

// The chat runs inside getInput's wait and lasts 240 seconds against a time-out of 60. If those
// seconds counted, the prompt would have timed out before "ok" was typed.
TEST_F(InputTest, SysopChatDoesNotUseUpThePromptTimeout) {
    int step = 0;
    h.keyboard.onIdle = [&](Console&) {
        // One step for each wait of the console, in whichever loop is waiting: the prompt, the
        // chat, the chat's continue prompt, then the prompt again.
        switch (step++) {
            case 0:
                h.keyboard.keys.push_back(kKeyF10);
                break;
            case 1:  // four minutes of chat, then the sysop ends it
                h.clock.advanceMs(240 * kSecond);
                h.keyboard.keys.push_back("\x1b");
                break;
            case 2:
                h.keyboard.keys.push_back("\r");
                break;  // the chat's continue prompt
            case 3:
                for (const char* key : {"o", "k", "\r"}) h.keyboard.keys.push_back(key);
                break;
            default:
                break;
        }
    };
    const InputResult result = getInput(h.door, {.timeout = 60, .endAtMaximum = false});
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.answer, "ok");
    // Four waits exactly: no loop asked for a key more or fewer than the script foresees.
    EXPECT_EQ(step, 4);
}

TEST_F(InputTest, InactivityEndsTheVisitAfterThreeHundredSeconds) {
    std::vector<CallerEvent> backspaces;
    // One every 10 seconds up to 400, well past the limit, so a backspace that counted as activity
    // would delay the end and fail the exact time below.
    for (int64_t at = 10; at <= 400; at += 10) backspaces.push_back({at * kSecond, "\b"});
    struct Case {
        const char* name;
        std::vector<CallerEvent> caller;
        int64_t consoleKeyAtMs;  // -1 = none
        // The last key that counts as activity; the limit runs from here. With "a" at 100 seconds
        // the visit ends at 100 + 301 seconds and 2967 ms, which is 403967 ms.
        int64_t lastKeyMs;
    };
    const std::vector<Case> cases = {
        {"nothing typed", {}, -1, 0},
        {"backspaces do not count", backspaces, -1, 0},
        {"a letter counts", {{100 * kSecond, "a"}}, -1, 100 * kSecond},
        {"a console key counts", {}, 200 * kSecond, 200 * kSecond},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness idle;
        harnessInit(idle);
        idle.door.caller.dropFileKind = kDropChainTxt;
        statusClock(idle.door);
        callerTimeline(idle, c.caller);
        if (c.consoleKeyAtMs >= 0) consoleAt(idle, c.consoleKeyAtMs, "q");
        MaybeEnding ending;
        // harnessRun is given the ending that getInput reports, so the notices and the closing
        // screen come out as in a real visit. The ending is also kept outside for the checks.
        const int code = harnessRun(idle, [&ending](Door& door) {
            ending = getInput(door, {.endAtMaximum = false}).ending;
            return ending;
        });
        EXPECT_EQ(ending, Ending::IdleTimeout);
        EXPECT_EQ(code, 0);
        // Seen in the pass 301 seconds after the last key, then the 3-second pause (989 ms each).
        EXPECT_EQ(elapsedMs(idle), c.lastKeyMs + 301 * kSecond + 2967);
        // The row depends on what is on the screen, so rows 1 to 23 are searched, but the column
        // is fixed: the 40 characters start in column 20.
        const std::string text = "Keyboard timeout after 5.0 minutes . . .";
        bool centred = false;
        for (int row = 1; row <= 23; ++row)
            centred =
                centred || screenRowText(idle.callerScreen, row).substr(19, text.size()) == text;
        EXPECT_TRUE(centred);
        // The bell must follow the notice directly, after its colours are reset.
        EXPECT_NE(idle.caller.sent.find(". . .\x1b[0m\a"), std::string::npos);
        EXPECT_TRUE(screenContains(idle.callerScreen, "Thank you for using LEXIDIE"));
    }
}

TEST_F(InputTest, TimeBelowTwoMinutesEndsTheVisit) {
    struct Case {
        int16_t minutesLeft;
        int64_t endsAfterMs;
    };
    // 3 minutes: at 10:02:00 the refresh finds 1 left, and the next pass ends the visit. 4: past
    // the port refresh windows the wait runs from one refresh straight to the next.
    const std::vector<Case> cases = {{1, 0}, {3, 121 * kSecond}, {4, 181 * kSecond}};
    // The limit is below two, so 1 minute ends the visit before the clock moves. With 3, two
    // minutes pass before 1 is left, at 120 seconds, and the pass a second later ends it at 121.
    // With 4 it is 180 and 181.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutesLeft);
        Harness timed;
        harnessInit(timed);
        timed.door.caller.dropFileKind = kDropChainTxt;
        timed.door.caller.minutesLeft = c.minutesLeft;
        statusClock(timed.door);
        MaybeEnding ending;
        const int code = harnessRun(timed, [&ending](Door& door) {
            ending = getInput(door, {.endAtMaximum = false}).ending;
            return ending;
        });
        EXPECT_EQ(ending, Ending::TimeUp);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(elapsedMs(timed), c.endsAfterMs);
        EXPECT_TRUE(screenContains(timed.callerScreen, "Sorry, but your time has expired!"));
        EXPECT_TRUE(screenContains(timed.callerScreen, "Thank you for using LEXIDIE"));
    }
}

TEST_F(InputTest, LostCarrierEndsTheVisit) {
    // No bytes, just the hang-up, so the wait itself must notice it and not a read that brings a
    // key.
    callerTimeline(h, {{5 * kSecond, "", true}});
    MaybeEnding ending;
    const int code = harnessRun(h, [&ending](Door& door) {
        ending = getInput(door, {.endAtMaximum = false}).ending;
        return ending;
    });
    EXPECT_EQ(ending, Ending::CallerGone);
    EXPECT_EQ(code, 0);
    // The loss is noticed within a second of the hang-up, long before the inactivity limit could
    // end the visit.
    EXPECT_GE(elapsedMs(h), 5 * kSecond);
    EXPECT_LE(elapsedMs(h), 6 * kSecond);
    EXPECT_EQ(consoleRow(10).substr(19, 34), "Carrier lost ... Loading TEST BBS ");
    // The notice has two colours: light red from column 20, then light cyan from column 37, where
    // "Loading" begins.
    EXPECT_EQ(screenCell(h.door.console.screen, 10, 20).attr, 0x0C);
    EXPECT_EQ(screenCell(h.door.console.screen, 10, 37).attr, 0x0B);
    // The farewell is for callers who can still read it; with the carrier lost the notice is on
    // the console.
    EXPECT_EQ(h.caller.sent.find("Thank you"), std::string::npos);
}

// A send that finds the line gone ends the visit at the next wait, before its prompt is sent.
TEST_F(InputTest, ALineASendFoundGoneEndsTheNextWait) {
    h.door.line.carrierGone = true;
    // The fixture's screen clearing has already sent bytes, so the record is emptied for the check
    // that nothing follows.
    h.caller.sent.clear();
    const InputResult result = getInput(h.door, {.prompt = "Word? "});
    EXPECT_EQ(result.ending, Ending::CallerGone);
    EXPECT_EQ(h.caller.sent, "");
}

// The line under test is a pipe whose output end turns read-only after 45 seconds: only the
// port refresh, which looks at what the fds are, finds it unusable.
TEST_F(InputTest, PortIsRefreshedInLongSilencesOnly) {
    struct Case {
        const char* name;
        bool local;
        int32_t timeout;
        bool refreshed;  // the refresh found the line gone
    };
    // The output end is unusable from 45 seconds on in both caller cases. With a time-out of 48
    // the prompt ends normally, so waiting alone doesn't notice; with 50 the refresh comes first
    // and finds the caller gone. A local run has no line to refresh and times out as usual.
    const std::vector<Case> cases = {
        {"49 seconds of silence", false, 48, false},
        {"50 seconds of silence", false, 50, true},
        {"local run", true, 130, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness quiet;
        HarnessOptions options;
        options.local = c.local;
        harnessInit(quiet, options);
        statusClock(quiet.door);
        int input[2];
        int output[2];
        ASSERT_EQ(pipe(input), 0);
        ASSERT_EQ(pipe(output), 0);
        // In a local run the pipes stay unused but are still made, so the closing below is the
        // same for each case.
        if (!c.local) {
            quiet.door.line.kind = LineKind::Stream;
            quiet.door.line.inFd = input[0];
            quiet.door.line.outFd = output[1];
            // dup2 puts the input pipe's read end under the output's number. The number stays open
            // and valid but can't be written to any more, which a look at the descriptor's mode
            // shows. Doing it again at later waits changes nothing.
            quiet.caller.onIdle = [&quiet, input, output](Line&) {
                if (quiet.clock.monotonicMs() - quiet.startMs >= 45 * kSecond)
                    dup2(input[0], output[1]);
            };
        }
        const InputResult result =
            getInput(quiet.door, {.timeout = c.timeout, .endAtMaximum = false});
        EXPECT_EQ(result.timedOut, !c.refreshed);
        EXPECT_EQ(result.ending == Ending::CallerGone, c.refreshed);
        EXPECT_EQ(quiet.door.caller.localMode, c.local ? 1 : 0);
        // Closed only now: without a writer on the input pipe, reads would find end of file and
        // the line would seem gone for another reason.
        for (int fd : {input[0], input[1], output[0], output[1]}) close(fd);
    }
}

TEST_F(InputTest, ContinuePrompts) {
    struct Case {
        const char* name;
        bool ansi;
        bool orExit;
        std::string answer;
        std::string sentText;  // as the caller receives it
    };
    // The plain lines are centred with blanks: 20 before 40 characters, or 28 before 25. For ANSI
    // callers a piece of the prompt is looked for, and the screen checks cover the rest.
    const std::vector<Case> cases = {
        {"ANSI", true, false, "\r", ") to Continue "},
        {"ANSI or exit", true, true, "e", ") to Continue or ("},
        {"plain", false, false, "\r", std::string(27, ' ') + " Press (ENTER) to Continue\r\n"},
        {"plain or exit", false, true, "E",
         std::string(20, ' ') + "Press (ENTER) to Continue or (E) to Exit\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness p;
        HarnessOptions options;
        options.ansi = c.ansi;
        harnessInit(p, options);
        statusClock(p.door);
        // Leaves the cursor at row 5, column 15, five letters after column 10. The ANSI prompt is
        // drawn elsewhere and has to bring it back there.
        displayText(p.door, "hello", {.foreground = Colour::White}, {.row = 5, .column = 10});
        p.caller.sent.clear();
        lineQueueInput(p.door.line, c.answer);
        if (c.orExit) {
            // One key answers without Enter and comes back in the case it was typed, so code that
            // asks for the exit key must accept both "e" and "E".
            EXPECT_EQ(pressEnterOrExit(p.door).answer, c.answer == "\r" ? "" : c.answer);
        } else {
            EXPECT_FALSE(pressEnter(p.door));
        }
        EXPECT_NE(p.caller.sent.find(c.sentText), std::string::npos);
        // Door state outlasts the prompt, so the flag must be off when it returns or it would
        // reach the next input.
        EXPECT_FALSE(p.door.state.noNewLineAfterInput);
        if (c.ansi) {
            // Row 23 is blank again and the cursor is back after the text.
            EXPECT_EQ(screenRowText(p.callerScreen, 23), std::string(80, ' '));
            EXPECT_EQ(p.door.display.cursorRow, 5);
            EXPECT_EQ(p.door.display.cursorColumn, 15);
        }
    }
}

// The text is checked from the console's wait, since row 23 is blanked again before pressEnter
// returns. The same callback then presses Enter, which ends the wait.
TEST_F(InputTest, ContinuePromptIsCentredOnRowTwentyThree) {
    h.keyboard.onIdle = [&](Console&) {
        const std::string text = " Press (ENTER) to Continue ";
        EXPECT_EQ(callerRow(23).substr(25, text.size()), text);
        EXPECT_EQ(consoleRow(23).substr(25, text.size()), text);
        h.keyboard.keys.push_back("\r");
    };
    EXPECT_FALSE(pressEnter(h.door));
}

// Extended keys are two bytes, a NUL and a scan code, so the up arrow is 0 + 256 * 0x48 = 0x4800
// and can't meet a plain key's code of 255 or less. The byte 0xff must give 255, not -1, so bytes
// count as unsigned. No key gives 0.
TEST(KeyCodeTest, FirstBytePlus256TimesTheSecond) {
    struct Case {
        std::string key;
        int32_t code;
    };
    const std::vector<Case> cases = {
        {"", 0},          {"a", 97},        {"\r", 13},         {"\x1b", 27},
        {kKeyUp, 0x4800}, {kKeyF5, 0x3F00}, {kKeyAltX, 0x2D00}, {"\xff", 255},
    };
    for (const Case& c : cases) EXPECT_EQ(keyCode(c.key), c.code) << c.code;
}

// Both arguments are seconds of the day, and a later time that is smaller means midnight has
// passed: from 86390 to 5 is 10 seconds up to 86400 and 5 more. Equal times are 0, not a whole
// day.
TEST(SecondsSinceTest, AcrossMidnight) {
    EXPECT_EQ(secondsSince(100, 160), 60);
    EXPECT_EQ(secondsSince(86390, 5), 15);
    EXPECT_EQ(secondsSince(5, 5), 0);
}

}  // namespace
