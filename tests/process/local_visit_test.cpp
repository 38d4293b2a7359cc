// `lexidie LOCAL` played from the title to the goodbye in a real terminal, as `make play`
// starts it: the instructions, the games question, a whole game set on the card, "Another
// Game?", the top players, the hall of fame, and the terminal back in its normal mode.
#include <gtest/gtest.h>
#include <termios.h>

#include <string>

#include "platform/screen.h"
#include "support/pty_process.h"
#include "support/temp_directory.h"

namespace {

constexpr int kWaitMs = 8000;
constexpr uint8_t kFullBlock = 219;

bool lflagHas(const PtyProcess& process, tcflag_t flags) {
    struct termios modes {};
    EXPECT_EQ(tcgetattr(process.toChild, &modes), 0);
    return (modes.c_lflag & flags) == flags;
}

// Waits until the screen shows `text` and not `without`.
bool showsWithout(PtyProcess& process, const std::string& text, const std::string& without) {
    return ptyWaitUntil(
        process,
        [&] {
            return screenContains(process.screen, text) && !screenContains(process.screen, without);
        },
        kWaitMs);
}

TEST(LocalVisitProcess, TitleToGoodbyeWithAWholeGameSet) {
    TempDirectory dir("lexidie-local-visit", true);
    dir.write("HONROL.ANS", "HALL OF FAME OF THE TEST\r\n");
    PtyProcess door;
    PtyOptions options;
    options.path = LEXIDIE_BINARY;
    options.args = {"LOCAL"};
    options.workingDirectory = dir.path;
    ASSERT_TRUE(ptyStart(door, options)) << door.errors;

    ASSERT_TRUE(ptyWaitForScreen(door, "Version:", kWaitMs)) << door.output;
    EXPECT_TRUE(screenContains(door.screen, "L E X I D I E"));
    ASSERT_TRUE(ptyWaitForScreen(door, "Want Instructions?", kWaitMs)) << door.output;
    EXPECT_FALSE(lflagHas(door, ICANON));
    EXPECT_FALSE(lflagHas(door, ECHO));

    ptyWrite(door, "y");
    ASSERT_TRUE(ptyWaitForScreen(door, "or (E) to Exit", kWaitMs)) << door.output;
    EXPECT_TRUE(screenContains(door.screen, "How to Play"));
    ptyWrite(door, "e");
    ASSERT_TRUE(showsWithout(door, "Press (ENTER) to Continue", "or (E) to Exit"));
    ptyWrite(door, "\r");

    ASSERT_TRUE(ptyWaitForScreen(door, "How Many Games (1-3):", kWaitMs)) << door.output;
    ptyWrite(door, "1\r");
    ASSERT_TRUE(ptyWaitForScreen(door, "Change Which Dice:", kWaitMs)) << door.output;
    EXPECT_TRUE(screenContains(door.screen, "Game Number---->"));
    EXPECT_TRUE(screenContains(door.screen, "Grand Totals"));
    EXPECT_EQ(screenCell(door.screen, 1, 36).ch, kFullBlock);  // the frame, drawn as itself
    EXPECT_TRUE(screenContains(door.screen, "HOME=Help"));

    // Twelve placements, each a zeroed category, end the game set.
    for (char key : std::string("23456789ABCD")) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(showsWithout(door, "Change Which Dice:", "Enter Category")) << door.output;
        ptyWrite(door, "0\r");
        ASSERT_TRUE(ptyWaitForScreen(door, "Enter Category", kWaitMs));
        ptyWrite(door, std::string(1, key) + "\r");
        ASSERT_TRUE(ptyWaitForScreen(door, "Enter Game Number (1-1):", kWaitMs));
        ptyWrite(door, "1\r");
    }
    ASSERT_TRUE(ptyWaitForScreen(door, "Another Game?", kWaitMs)) << door.output;
    ptyWrite(door, "n");

    ASSERT_TRUE(ptyWaitForScreen(door, "L E X I D I E      TOP         PLAYERS", kWaitMs))
        << door.output;
    ASSERT_TRUE(ptyWaitForScreen(door, "Press (ENTER) to Continue", kWaitMs));
    ptyWrite(door, "\r");
    ASSERT_TRUE(ptyWaitForScreen(door, "HALL OF FAME OF THE TEST", kWaitMs)) << door.output;
    ASSERT_TRUE(ptyWaitForScreen(door, "Press (ENTER) to Continue", kWaitMs));
    ptyWrite(door, "\r");

    EXPECT_EQ(ptyWaitExit(door, kWaitMs), 0);
    EXPECT_TRUE(screenContains(door.screen, "Returning you to DOS"));
    EXPECT_TRUE(lflagHas(door, ICANON | ECHO));
}

}  // namespace
