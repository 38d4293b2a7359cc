// showTextFile: plain files paged at 21 lines with the continue-or-exit prompt, ANSI screens
// sent whole, file bytes never interpreted, and a missing file.
#include "door/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/display.h"
#include "display/status_line.h"
#include "door/door.h"
#include "support/harness.h"

namespace {

// Shows files through showTextFile and checks the exact bytes sent to the caller, along with the
// resulting screens and cursor row. The fixture draws the status rows, clears the screen and then
// empties the record of sent bytes, so that the searches see only the file's output. Where a
// prompt is expected, the caller's answer has to be scripted with expectCaller before the call.
const std::string kLineEnd("\0\r\n", 3);  // what follows each plain line on the line
const std::string kMorePrompt = ") to Continue or (";
// The escape right after the space keeps this apart from the prompt between pages, which has the
// same start but goes on with "or (".
const std::string kFinalPrompt = ") to Continue \x1b[0m";

std::string numbered(int n) {
    return std::string("Line ") + (n < 10 ? "0" : "") + std::to_string(n);
}

std::string fiftyLines() {
    std::string text;
    for (int n = 1; n <= 50; ++n) text += numbered(n) + "\r\n";
    return text;
}

class TextFileTest : public ::testing::Test {
  protected:
    Harness h;
    void SetUp() override {
        harnessInit(h);
        statusClock(h.door);
        clearScreen(h.door);
        h.caller.sent.clear();
    }
};

// `tokens` appear in `sent` in this order, each after the one before.
void expectInOrder(const std::string& sent, const std::vector<std::string>& tokens) {
    size_t at = 0;
    for (const std::string& token : tokens) {
        const size_t found = sent.find(token, at);
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << token;
        // Searching on from behind the match is what enforces the order and keeps one occurrence
        // from serving two tokens.
        at = found + token.size();
    }
}

int count(const std::string& sent, const std::string& token) {
    int n = 0;
    for (size_t at = sent.find(token); at != std::string::npos; at = sent.find(token, at + 1)) ++n;
    return n;
}

TEST_F(TextFileTest, PlainFileIsPagedAtTwentyOneLines) {
    struct Case {
        const char* name;
        std::vector<std::string> answers;  // to the prompts between pages
        int lastLineShown;
    };
    const std::vector<Case> cases = {
        {"read to the end", {"\r", "\r"}, 50},
        {"E at the first prompt", {"E"}, 21},
        {"e counts as E", {"\r", "e"}, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The script and its position are reset together, since callerNext has to match the new
        // script's start.
        h.callerScript.clear();
        h.callerNext = 0;
        h.caller.sent.clear();
        for (const std::string& answer : c.answers) expectCaller(h, "to Exit", answer);
        expectCaller(h, "to Continue", "\r");
        writeTestFile("LEXIDIE.INS", fiftyLines());

        EXPECT_FALSE(showTextFile(h.door, "LEXIDIE.INS", true));

        std::vector<std::string> tokens;
        for (int n = 1; n <= c.lastLineShown; ++n) {
            tokens.push_back(numbered(n) + kLineEnd);
            if (n % 21 == 0) tokens.push_back(kMorePrompt);
        }
        // Expected even after E: leaving the listing early still leads to the closing prompt.
        tokens.push_back(kFinalPrompt);
        const std::string& sent = h.caller.sent;
        expectInOrder(sent, tokens);
        EXPECT_EQ(count(sent, kMorePrompt), static_cast<int>(c.answers.size()));
        EXPECT_EQ(count(sent, kFinalPrompt), 1);
        EXPECT_EQ(sent.find(numbered(c.lastLineShown + 1)), std::string::npos);
        // Every scripted answer was used, including the one for the closing prompt.
        EXPECT_EQ(h.callerNext, c.answers.size() + 1);
        // The last page is what both screens show.
        const int firstOfPage = (c.lastLineShown - 1) / 21 * 21 + 1;
        // Integer division finds the page start: 50 gives 49 / 21 * 21 + 1 = 43, 42 gives 22, and
        // 21 gives 1.
        EXPECT_EQ(screenRowText(h.callerScreen, 1).substr(0, 7), numbered(firstOfPage));
        EXPECT_EQ(screenRowText(h.door.console.screen, 1).substr(0, 7), numbered(firstOfPage));
    }
}

TEST_F(TextFileTest, FileKindDecidesHowItIsSent) {
    struct Case {
        const char* name;
        std::string content;
        bool screen;
        std::vector<std::string> lines;  // as split from the file
    };
    // Cursor movement, clearing or saving makes a file a screen, while colour codes alone leave it
    // plain. A bare line feed splits lines as CRLF does, and reading stops at the 0x1A byte.
    const std::vector<Case> cases = {
        {"cursor movements",
         "\x1b[2J{top}\r\n\x1b[Cright\r\n\x1b[Bdown",
         true,
         {"\x1b[2J{top}", "\x1b[Cright", "\x1b[Bdown"}},
        {"save cursor in lower case", "abc\x1b[s\r\ndef\r\n", true, {"abc\x1b[s", "def"}},
        {"colour alone is plain", "\x1b[1;31mred\r\nplain\r\n", false, {"\x1b[1;31mred", "plain"}},
        {"markup characters sent as they are",
         "{yel} %b% @x@ ^r^ |m| *@d@\n`g` ~b~",
         false,
         {"{yel} %b% @x@ ^r^ |m| *@d@", "`g` ~b~"}},
        {"nothing after the end-of-text mark",
         "before\r\n\x1a"
         "SAUCE00 record",
         false,
         {"before"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearScreen(h.door);
        h.caller.sent.clear();
        writeTestFile("HONROL.ANS", c.content);

        EXPECT_FALSE(showTextFile(h.door, "HONROL.ANS", false));

        const std::string& sent = h.caller.sent;
        if (c.screen) {
            std::string joined;
            for (const std::string& line : c.lines) joined += line;
            // A screen's lines are joined without line ends, and a single NUL follows the last
            // one.
            EXPECT_NE(sent.find(joined + std::string(1, '\0')), std::string::npos);
            EXPECT_EQ(h.door.display.cursorRow, static_cast<int16_t>(c.lines.size()));
        } else {
            std::vector<std::string> tokens;
            for (const std::string& line : c.lines) tokens.push_back(line + kLineEnd);
            expectInOrder(sent, tokens);
            // Each plain line ends with a line feed, so two lines leave the cursor on row 3; a
            // screen of two lines leaves it on row 2.
            EXPECT_EQ(h.door.display.cursorRow, static_cast<int16_t>(c.lines.size() + 1));
        }
        EXPECT_EQ(sent.find("SAUCE"), std::string::npos);
        EXPECT_EQ(sent.find("to Continue"), std::string::npos);
    }
}

TEST_F(TextFileTest, FileIsFoundByItsTrimmedNameInAnyLetterCase) {
    writeTestFile("LEXIDIE.INS", "How to play\r\n");
    expectCaller(h, "to Continue", "\r");
    EXPECT_FALSE(showTextFile(h.door, "  lexidie.ins ", true));
    EXPECT_NE(h.caller.sent.find("How to play" + kLineEnd), std::string::npos);
}

TEST_F(TextFileTest, MissingFileSaysSoWithoutAPrompt) {
    const int64_t before = h.clock.monotonicMs();
    EXPECT_FALSE(showTextFile(h.door, "HONROL.ASC", true));
    // Offset 31 is column 32, the same cell whose light red attribute is checked next.
    EXPECT_EQ(screenRowText(h.callerScreen, 2).substr(31, 15), "File not found!");
    EXPECT_EQ(screenCell(h.callerScreen, 2, 32).attr, 0x0C);
    EXPECT_NE(h.caller.sent.find("File not found!\x1b[0m\a"), std::string::npos);
    EXPECT_EQ(h.caller.sent.find("Press"), std::string::npos);
    // The simulated clock makes the pause exact, so equality holds at any machine speed.
    EXPECT_EQ(h.clock.monotonicMs() - before, 1978);
}

}  // namespace
