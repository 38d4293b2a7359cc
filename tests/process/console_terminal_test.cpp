// `lexidie LOCAL` on a real terminal: the status rows drawn from the cells, the terminal in
// raw mode while it runs and back in its normal mode after, the warning for a terminal that
// is too small, and keys from a pipe when standard input is no terminal.
#include <gtest/gtest.h>
#include <termios.h>

#include <algorithm>
#include <string>

#include "process/line_process.h"
#include "support/pty_process.h"

namespace {

constexpr int kWaitMs = 8000;
const std::string kTooSmall = "LEXIDIE: terminal is smaller than 80 x 25; the screen will not fit.";

PtyOptions localRun(const VisitDirectory& dir) {
    PtyOptions options;
    options.path = LEXIDIE_BINARY;
    options.args = {"LOCAL"};
    options.workingDirectory = dir.path;
    return options;
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(ConsoleTerminalProcess, StatusRowsDrawnAndTerminalPutBack) {
    VisitDirectory dir;
    PtyProcess door;
    ASSERT_TRUE(ptyStart(door, localRun(dir))) << door.errors;
    ASSERT_TRUE(ptyWaitForScreen(door, "HOME=Help", kWaitMs)) << door.output;
    ASSERT_TRUE(ptyWaitForScreen(door, "Want Instructions?", kWaitMs)) << door.output;

    struct termios modes {};
    ASSERT_EQ(tcgetattr(door.toChild, &modes), 0);
    EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), 0U);
    EXPECT_EQ(screenRowText(door.screen, 25).substr(59, 9), "HOME=Help");
    EXPECT_EQ(screenCell(door.screen, 25, 60).attr, 0x70);  // black on white
    EXPECT_EQ(screenCell(door.screen, 24, 80).attr, 0x70);
    EXPECT_EQ(occurrences(door.output, kTooSmall), 0U);

    ptyWrite(door, "\x1b[19~");  // F8: back to the system
    EXPECT_EQ(ptyWaitExit(door, kWaitMs), 0);
    ASSERT_EQ(tcgetattr(door.toChild, &modes), 0);
    EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO));
    EXPECT_EQ(door.output.substr(door.output.size() - 2), "\r\n");
}

TEST(ConsoleTerminalProcess, SmallTerminalShowsANoticeAndPlayWaitsUntilItIsLarger) {
    VisitDirectory dir;
    PtyProcess door;
    PtyOptions options = localRun(dir);
    options.rows = 24;
    ASSERT_TRUE(ptyStart(door, options)) << door.errors;
    const std::string notice = "LEXIDIE needs a terminal of 80 x 25.";
    ASSERT_TRUE(ptyWaitForScreen(door, notice, kWaitMs)) << door.output;
    // Centred on the 24 rows and 80 columns there are.
    EXPECT_EQ(screenRowText(door.screen, 11).substr(22, notice.size()), notice);
    EXPECT_TRUE(screenContains(door.screen, "This one is 80 x 24."));
    ptyWrite(door, "N");  // typed now, taken once the game is shown
    ptyPump(door, 1500);
    EXPECT_FALSE(screenContains(door.screen, "How Many Games"));
    EXPECT_TRUE(screenContains(door.screen, notice)) << "the first drawing kept the notice";

    ptyResize(door, 25, 80);
    ASSERT_TRUE(ptyWaitForScreen(door, "How Many Games", kWaitMs)) << door.output;
    EXPECT_FALSE(screenContains(door.screen, notice));
    EXPECT_EQ(screenRowText(door.screen, 25).substr(59, 9), "HOME=Help");
    ptyWrite(door, "\x1b[19~");
    EXPECT_EQ(ptyWaitExit(door, kWaitMs), 0);
    EXPECT_EQ(occurrences(door.output, kTooSmall), 1U);
}

// What the terminal shows is spoilt (the model cleared); a new size or the screen refresh at
// the dice prompt brings every cell back.
TEST(ConsoleTerminalProcess, ChangeOfSizeAndScreenRefreshRepaintEveryCell) {
    VisitDirectory dir;
    PtyProcess door;
    ASSERT_TRUE(ptyStart(door, localRun(dir))) << door.errors;
    ASSERT_TRUE(ptyWaitForWholeScreen(door, "Want Instructions?", kWaitMs)) << door.output;
    screenClear(door.screen, 0x07);
    ptyResize(door, 30, 100);
    ASSERT_TRUE(ptyWaitForScreen(door, "Want Instructions?", kWaitMs)) << door.output;
    ASSERT_TRUE(ptyWaitForScreen(door, "HOME=Help", kWaitMs));

    ptyWrite(door, "N");
    ASSERT_TRUE(ptyWaitForScreen(door, "How Many Games", kWaitMs));
    ptyWrite(door, "1\r");
    ASSERT_TRUE(ptyWaitForWholeScreen(door, "Change Which Dice:", kWaitMs));
    screenClear(door.screen, 0x07);
    ptyWrite(door, "S\r");
    ASSERT_TRUE(ptyWaitForScreen(door, "Grand Totals", kWaitMs)) << door.output;
    ASSERT_TRUE(ptyWaitForScreen(door, "HOME=Help", kWaitMs));
    ptyWrite(door, "\x1b[19~");
    EXPECT_EQ(ptyWaitExit(door, kWaitMs), 0);
}

TEST(ConsoleTerminalProcess, LocaleWithoutUtf8GetsNearestAscii) {
    VisitDirectory dir;
    PtyProcess door;
    PtyOptions options = localRun(dir);
    options.environment = {{"LC_ALL", "C"}, {"LANG", "C"}};
    ASSERT_TRUE(ptyStart(door, options)) << door.errors;
    ASSERT_TRUE(ptyWaitForScreen(door, "Want Instructions?", kWaitMs)) << door.output;
    ptyWrite(door, "\x1b[19~");
    EXPECT_EQ(ptyWaitExit(door, kWaitMs), 0);
    const auto high = std::find_if(door.output.begin(), door.output.end(),
                                   [](char c) { return static_cast<unsigned char>(c) > 127; });
    EXPECT_EQ(high, door.output.end()) << "a byte above 127 at " << (high - door.output.begin());
    EXPECT_NE(door.output.find("+--"), std::string::npos) << door.output;
}

TEST(ConsoleTerminalProcess, KeysFromAPipeWhenStandardInputIsNoTerminal) {
    VisitDirectory dir;
    PtyProcess door;
    PtyOptions options = localRun(dir);
    options.stdio = ChildStdio::Pipes;
    ASSERT_TRUE(ptyStart(door, options)) << door.errors;
    ASSERT_TRUE(ptyWaitForOutput(door, "Want Instructions?", kWaitMs)) << door.output;
    ptyWrite(door, std::string("N", 1));
    ASSERT_TRUE(ptyWaitForOutput(door, "How Many Games", kWaitMs)) << door.output;
    ptyWrite(door, std::string("\0B", 2));  // F8 as a PC key: NUL and its scan code
    EXPECT_EQ(ptyWaitExit(door, kWaitMs), 0);
}

}  // namespace
