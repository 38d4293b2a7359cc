// The sysop's shell for real: `lexidie LOCAL` under a pseudo-terminal, F5, a command in the
// shell, `exit`, and the game's screen and the terminal's raw mode back afterwards.
#include <gtest/gtest.h>
#include <termios.h>

#include <string>
#include <vector>

#include "process/line_process.h"
#include "support/pty_process.h"

namespace {

constexpr int kWaitMs = 8000;
const std::string kPrompt = "sysop-shell> ";

struct Modes {
    bool canonical;
    bool echo;
};

Modes terminalModes(const PtyProcess& process) {
    struct termios modes {};
    EXPECT_EQ(tcgetattr(process.toChild, &modes), 0);
    return {(modes.c_lflag & ICANON) != 0, (modes.c_lflag & ECHO) != 0};
}

std::vector<std::string> textArea(const Screen& screen) {
    std::vector<std::string> rows;
    for (int row = 1; row <= 23; ++row) rows.push_back(screenRowText(screen, row));
    return rows;
}

TEST(SysopShellProcess, F5GivesAShellAndTheGameComesBack) {
    VisitDirectory directory;
    PtyProcess door;
    PtyOptions options;
    options.path = LEXIDIE_BINARY;
    options.args = {"LOCAL"};
    options.workingDirectory = directory.path;
    options.environment.insert(options.environment.end(),
                               {{"SHELL", "/bin/sh"}, {"PS1", kPrompt}, {"ENV", ""}});
    ASSERT_TRUE(ptyStart(door, options)) << door.errors;

    ASSERT_TRUE(ptyWaitForWholeScreen(door, "Want Instructions?", kWaitMs)) << door.output;
    const std::vector<std::string> before = textArea(door.screen);
    EXPECT_FALSE(terminalModes(door).canonical);
    EXPECT_FALSE(terminalModes(door).echo);

    ptyWrite(door, "\x1b[15~");  // F5
    ASSERT_TRUE(ptyWaitForOutput(door, kPrompt, kWaitMs)) << door.output;
    const Modes inShell = terminalModes(door);
    EXPECT_TRUE(inShell.canonical);
    EXPECT_TRUE(inShell.echo);
    ptyWrite(door, "echo shell-$((6*7))\r");
    EXPECT_TRUE(ptyWaitForOutput(door, "shell-42", kWaitMs)) << door.output;

    ptyWrite(door, "exit\r");
    ASSERT_TRUE(ptyWaitForScreen(door, "I'm back. Thanks for waiting!", kWaitMs)) << door.output;
    // The rest of the screen may come in a later write.
    EXPECT_TRUE(ptyWaitForScreen(door, "Press (ENTER) to Continue", kWaitMs)) << door.output;
    EXPECT_TRUE(ptyWaitForScreen(door, "HOME=Help", kWaitMs)) << door.output;
    EXPECT_FALSE(terminalModes(door).canonical);
    EXPECT_FALSE(terminalModes(door).echo);

    ptyWrite(door, "\r");
    ASSERT_TRUE(ptyWaitForWholeScreen(door, "Want Instructions?", kWaitMs)) << door.output;
    EXPECT_EQ(textArea(door.screen), before);
    EXPECT_TRUE(screenContains(door.screen, "HOME=Help"));

    // Raw again: one key, no Enter, answers the prompt.
    ptyWrite(door, "n");
    EXPECT_TRUE(ptyWaitForScreen(door, "How Many Games", kWaitMs)) << door.output;

    ptyWrite(door, "\x1b[19~");  // F8: back to the system
    EXPECT_EQ(ptyWaitExit(door, kWaitMs), 0);
}

}  // namespace
