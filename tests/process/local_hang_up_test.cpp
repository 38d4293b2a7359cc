// `lexidie LOCAL` ended the way a sysop's terminal ends it: SIGTERM, SIGHUP, the terminal
// closed, the end of a pipe on standard input. Each ends like a hang-up: the game set under
// way saved, exit code 0 within two seconds, the terminal back in its normal mode.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <chrono>
#include <string>
#include <vector>

#include "process/line_process.h"
#include "support/pty_process.h"

namespace {

constexpr int kWaitMs = 8000;
// Bounds both the wait for the exit and the measured time.
constexpr int kEndMs = 2000;

// TerminalClosed and EndOfPipe both end in ptyCloseInput; the case's stdio decides which of the
// two the door sees.
enum class Ending { Signal, TerminalClosed, EndOfPipe };

struct LocalEndingCase {
    const char* name;
    ChildStdio stdio;
    Ending ending;
    // Read only for Ending::Signal; 0 elsewhere.
    int signalNumber;
};

// The dice text alone could match a prompt still on the screen from before the placement, so the
// game number question must be gone too.
bool atDicePrompt(const PtyProcess& door) {
    return screenContains(door.screen, "Change Which Dice:") &&
           !screenContains(door.screen, "Enter Game Number");
}

// One game, one category zeroed, back at the dice prompt.
void playOnePlacement(PtyProcess& door) {
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"Want Instructions?", "N"}, {"How Many Games", "1\r"},    {"Change Which Dice:", "0\r"},
        {"Enter Category", "2\r"},   {"Enter Game Number", "1\r"},
    };
    for (const auto& [prompt, keys] : steps) {
        // A failed ASSERT leaves only this function, so the caller has to check HasFatalFailure
        // before going on.
        ASSERT_TRUE(ptyWaitForScreen(door, prompt, kWaitMs)) << prompt << door.output;
        ptyWrite(door, keys);
    }
    ASSERT_TRUE(ptyWaitUntil(
        door, [&] { return atDicePrompt(door); }, kWaitMs))
        << door.output;
}

TEST(LocalHangUpProcess, EndsLikeAHangUpWithTheGameSetSaved) {
    const std::vector<LocalEndingCase> cases = {
        {"SIGTERM", ChildStdio::Pty, Ending::Signal, SIGTERM},
        {"SIGHUP", ChildStdio::Pty, Ending::Signal, SIGHUP},
        {"the terminal closed", ChildStdio::Pty, Ending::TerminalClosed, 0},
        {"the end of a pipe", ChildStdio::Pipes, Ending::EndOfPipe, 0},
        {"SIGTERM with keys from a pipe", ChildStdio::Pipes, Ending::Signal, SIGTERM},
    };
    for (const LocalEndingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh directory for each case, so the one saved game counted below comes from this
        // run.
        VisitDirectory dir;
        PtyProcess door;
        PtyOptions options;
        options.path = LEXIDIE_BINARY;
        options.args = {"LOCAL"};
        options.workingDirectory = dir.path;
        options.stdio = c.stdio;
        ASSERT_TRUE(ptyStart(door, options)) << door.errors;
        playOnePlacement(door);
        if (HasFatalFailure()) return;

        const auto start = std::chrono::steady_clock::now();
        if (c.ending == Ending::Signal)
            kill(door.pid, c.signalNumber);
        else
            ptyCloseInput(door);
        // Without an exit in time there is no value, which differs from 0. A door killed by the
        // signal instead of ending itself fails too: SIGTERM would give 128 + 15 = 143.
        EXPECT_EQ(ptyWaitExit(door, kEndMs), 0) << door.output;
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took, std::chrono::milliseconds(kEndMs));

        EXPECT_EQ(dir.savedGames().size(), 1u) << "game set saved";
        EXPECT_EQ(dir.read("TRELIS.ERR"), "");
        // With pipes there are no terminal modes to look at, and a closed terminal can no longer
        // be asked.
        if (c.stdio == ChildStdio::Pty && c.ending != Ending::TerminalClosed) {
            struct termios modes {};
            ASSERT_EQ(tcgetattr(door.toChild, &modes), 0);
            // Both bits must be set: line input and echo, which a door reading single keys turns
            // off.
            EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO));
        }
        ptyKill(door);
    }
}

}  // namespace
