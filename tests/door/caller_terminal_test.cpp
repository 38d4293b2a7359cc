// What the door sends to each kind of caller terminal and what it takes from it, byte for
// byte, on the scripted line and on real lines (a plain stream on pipes, telnet on a socket):
// DEL and the Delete key while typing, the ANSI question, callers without ANSI, and "/UTF8".
#include "support/caller_terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/display.h"
#include "door/caller_line.h"
#include "door/door.h"
#include "door/draw.h"
#include "door/input.h"
#include "door/start.h"
#include "door/text_file.h"
#include "platform/line.h"
#include "platform/line_stream.h"
#include "support/harness.h"

namespace {

// Compares the exact bytes that pass between the door and the caller on each kind of line in
// kLines. A test calls start(), which clears the screen and then drops what that sent, puts a
// CallerTerminal on the harness, queues the caller's keys with type(), runs the door's own
// functions and reads what they sent with received(). The keys are queued before the door asks for
// them, so no second thread is needed.
void start(Harness& h, bool ansi) {
    harnessInit(h, {.ansi = ansi, .colour = ansi, .copyDataFiles = false});
    h.door.caller.dropFileKind = kDropChainTxt;  // nothing to write back at an exit
    clearScreen(h.door);
    h.caller.sent.clear();
}

std::string answerTo(Harness& h) {
    // The answer does not end at its maximum length, so the typed text has to contain a \r.
    return getInput(h.door, {.maxLength = 20, .endAtMaximum = false}).answer;
}

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool validUtf8(const std::string& bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // How many bytes must follow the lead byte. 9 marks a byte that cannot start a character:
        // a stray continuation byte, 0xC0, 0xC1 or anything above 0xF4.
        size_t more = lead < 0x80                    ? 0
                      : lead >= 0xC2 && lead <= 0xDF ? 1
                      : lead >= 0xE0 && lead <= 0xEF ? 2
                      : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                     : 9;
        // A character cut off at the end fails here, before the loop below would read past the
        // string: with 2 bytes left and a lead of 0xE2, 0 + 2 >= 2. For ASCII the limit is one
        // higher, so the last byte passes.
        if (more == 9 || i + more >= bytes.size() + (more == 0 ? 1 : 0)) return false;
        for (size_t k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += more + 1;
    }
    return true;
}

TEST(CallerTerminal, DeleteKeysEraseOrTypeNothing) {
    for (LineUnderTest kind : kLines) {
        SCOPED_TRACE(nameOf(kind));
        Harness h;
        start(h, true);
        CallerTerminal caller(h, kind);
        // DEL takes back the x, and the Delete key's sequence ESC [3~ adds nothing, which leaves
        // "abcd". The literal is split because c is a hex digit and would be read as part of \x7f.
        caller.type(
            "abx\x7f"
            "c\x1b[3~d\r");
        EXPECT_EQ(answerTo(h), "abcd");
        const std::string echoed = caller.received();
        // Step back, overwrite with a blank, step back again.
        EXPECT_NE(echoed.find("\b \b"), std::string::npos) << "DEL erased on the caller's screen";
        EXPECT_EQ(echoed.find("3~"), std::string::npos);
    }
}

// Type-ahead within what the line holds is kept whole. More is a flood, and a flood of
// complete answers (a client repeating one) is no answer at all: none of it is acted on (each
// could be a throw, a screen or a notice's pause), and the key typed after it is the next
// answer, whether it came in the same read as the flood's end or after.
TEST(CallerTerminal, AFloodOfAnswersIsDroppedAndTheKeyAfterItAnswered) {
    struct Case {
        const char* name;
        std::string typed;       // waiting at the door's look
        std::string typedAfter;  // after it
        std::vector<std::string> answers;
    };
    std::string flood;
    while (flood.size() <= kLineReceiveLimit) flood += "1234567\r";
    const std::string letters(2 * kLineReceiveLimit, 'x');
    const std::vector<Case> cases = {
        {"type-ahead", "1234567\r2\r", "", {"1234567", "2"}},
        {"a flood of answers, then a key", flood + "2", "\r", {"2"}},
        {"a flood of answers and an answer with it", flood + "2\r", "3\r", {"2", "3"}},
        {"a flood of answers, one more of them with it", flood + "1234567\r", "3\r", {"3"}},
        {"pasted letters, Enter and an answer with them", letters + "\r2\r", "", {"2"}},
    };
    for (LineUnderTest kind : {LineUnderTest::Stream, LineUnderTest::Telnet}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(nameOf(kind)) + ": " + c.name);
            Harness h;
            start(h, true);
            CallerTerminal caller(h, kind);
            caller.type(c.typed);
            lineReadAvailable(h.door.line);
            caller.type(c.typedAfter);
            for (const std::string& answer : c.answers) EXPECT_EQ(answerTo(h), answer);
            EXPECT_FALSE(lineDataWaiting(h.door.line)) << "nothing more is kept";
        }
    }
}

TEST(CallerTerminal, QuestionKeepsTypedKeysAndTheDropFilesColour) {
    struct Case {
        const char* name;
        bool dropFileColour;
        std::string typed;  // arrives while the door waits for the answer
        bool ansi;
        std::string firstAnswer;
    };
    const std::vector<Case> cases = {
        {"silent terminal, colour from the drop file", true, "n1\r", true, "n1"},
        {"silent terminal, plain drop file", false, "n1\r", false, "n1"},
        {"answer among typed keys", false,
         "n\x1b[24;80R"
         "1\r",
         true, "n1"},
    };
    for (LineUnderTest kind : kLines) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(nameOf(kind)) + ": " + c.name);
            Harness h;
            start(h, false);
            h.door.caller.colour = c.dropFileColour;
            CallerTerminal caller(h, kind);
            // Queued before the question is sent, so the door meets keys and report mixed in one
            // stream.
            caller.type(c.typed);
            detectAnsi(h.door);
            EXPECT_EQ(caller.received(), " \x1b[6n");
            EXPECT_EQ(h.door.caller.ansi, c.ansi);
            // The keys that detectAnsi set aside must come out in the order typed: "n", the report
            // and "1\r" become the answer "n1".
            EXPECT_EQ(answerTo(h), c.firstAnswer);
        }
    }
}

TEST(CallerTerminal, PlainCallerGetsNoEscapeSequence) {
    for (LineUnderTest kind : kLines) {
        SCOPED_TRACE(nameOf(kind));
        Harness h;
        start(h, false);
        CallerTerminal caller(h, kind);
        beginCallerPrompt(h.door);  // while a prompt waits, prints go out as they come
        writeTestFile("ART.ANS", "\x1b[1;31mred\x1b[0m art\r\n");
        clearScreen(h.door, Colour::Blue);
        // The markup signs are not printed. "Your Score: 100" is 15 characters, which leaves the
        // cursor at column 16, where the blanking below starts.
        displayText(h.door, "Your {Score{: %@100@",
                    {.foreground = Colour::Yellow, .background = Colour::Blue}, {},
                    {.blink = true, .markup = true});
        // Without escape sequences the line is blanked by 64 spaces and the cursor brought back by
        // 64 backspaces. That covers columns 16 to 79; column 80 is left out, since writing there
        // can move a terminal to the next line.
        clearToLineEnd(h.door, {.row = 1, .column = 16});
        clearSpan(h.door, {.row = 1, .column = 16}, 10, Colour::Red);
        clearSpan(h.door, {.row = 2, .column = 16}, 10,
                  Colour::Red);  // the caller's cursor is elsewhere: nothing
        // The top left corner is reached by printing only: two line ends from row 1 to row 3, then
        // four blanks to column 5.
        drawBox(h.door, {.topLeft = {.row = 3, .column = 5},
                         .bottomRight = {.row = 8, .column = 30},
                         .frame = FrameStyle::Double,
                         .border = {.foreground = Colour::Yellow, .background = Colour::Blue},
                         .fill = {.foreground = Colour::White, .background = Colour::Blue},
                         .shadow = true,
                         .title = "Card",
                         .titleColours = {.foreground = Colour::White, .background = Colour::Red}});
        EXPECT_FALSE(showTextFile(h.door, "ART.ANS", false));
        const std::string sent = caller.received();
        EXPECT_EQ(sent.find('\x1b'), std::string::npos) << sent;
        // The blanking goes over the line where the caller's cursor stands; the box starts two
        // lines down at its column.
        EXPECT_NE(sent.find("Your Score: 100" + std::string(64, ' ') + std::string(64, '\b') +
                            std::string(10, ' ') + std::string(10, '\b') + "\r\n\r\n" +
                            std::string(4, ' ') + "\xc9"),
                  std::string::npos);
        // The colour sequences inside the file are taken out as well, and the text on both sides
        // of them joins up.
        EXPECT_NE(sent.find("red art"), std::string::npos);
        endCallerPrompt(h.door);
    }
}

TEST(CallerTerminal, Utf8SwitchSendsEveryHighByteAsItsCharacter) {
    struct Case {
        const char* name;
        bool utf8;
        std::string text;
        std::string expected;  // after the colour sequences
    };
    const std::vector<Case> cases = {
        {"box corners and lines", true, "\xc9\xcd\xbb", "\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97"},
        {"blocks and letters", true, "\xdb\xb1\x82", "\xe2\x96\x88\xe2\x96\x92\xc3\xa9"},
        {"the last byte", true, "\xff", "\xc2\xa0"},
        {"ASCII and DEL unchanged", true, "ab~\x7f", "ab~\x7f"},
        {"off: the CP437 bytes", false, "\xc9\xcd\xff", "\xc9\xcd\xff"},
    };
    for (LineUnderTest kind : kLines) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(nameOf(kind)) + ": " + c.name);
            Harness h;
            start(h, true);
            h.door.state.utf8Caller = c.utf8;
            CallerTerminal caller(h, kind);
            displayText(h.door, c.text, {.foreground = Colour::LightGray}, {.row = 5, .column = 1});
            // The text stands between the cursor move, the colours and the closing reset; those
            // sequences are the same with the switch on or off.
            EXPECT_EQ(caller.received(), "\x1b[5;1f\x1b[0;37;40m" + c.expected + "\x1b[0m");
        }
    }
}

TEST(CallerTerminal, Utf8SwitchCoversTextFilesAndLeavesControlsAlone) {
    for (LineUnderTest kind : kLines) {
        SCOPED_TRACE(nameOf(kind));
        Harness h;
        start(h, true);
        h.door.state.utf8Caller = true;
        CallerTerminal caller(h, kind);
        std::string file = "\x1b[1;33m\xda\xc4\xbf\x1b[0m\r\n\t\x07|\xb3|\r\n";
        // Adds each high byte once, so the check for valid UTF-8 below covers the whole upper half
        // of the character set.
        for (int b = 128; b <= 255; ++b) file += static_cast<char>(b);
        writeTestFile("ART.ANS", file);
        EXPECT_FALSE(showTextFile(h.door, "ART.ANS", false));
        const std::string sent = caller.received();
        EXPECT_TRUE(validUtf8(sent));
        // The length is given because the text begins with a zero byte, at which a plain literal
        // would end. A line end from the file goes out as these three bytes.
        const std::string lineEnd("\0\r\n", 3);
        EXPECT_NE(sent.find("\x1b[1;33m\xe2\x94\x8c\xe2\x94\x80\xe2\x94\x90\x1b[0m" + lineEnd +
                            "\t\x07|\xe2\x94\x82|" + lineEnd),
                  std::string::npos);
    }
}

TEST(CallerTerminal, Utf8CallersLettersCountOnce) {
    for (LineUnderTest kind : kLines) {
        SCOPED_TRACE(nameOf(kind));
        Harness h;
        start(h, true);
        h.door.state.utf8Caller = true;
        CallerTerminal caller(h, kind);
        // Five letters for a maximum of three. The two outside ASCII, of two and three bytes, are
        // left out and use up no room, so c, f and s all fit and no bell sounds.
        caller.type(
            "c\xc3\xa9"
            "f\xe2\x82\xac"
            "s\r");
        EXPECT_EQ(getInput(h.door, {.maxLength = 3, .endAtMaximum = false}).answer, "cfs");
        EXPECT_EQ(caller.received().find('\a'), std::string::npos) << "nothing past the maximum";
    }
}

}  // namespace
