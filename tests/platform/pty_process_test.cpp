/*
 * Runs real child processes and checks what the harness reports of them. A test fills in
 * PtyOptions, starts the child, then writes to it, waits for its text and takes its exit code. The
 * PtyProcess carries the state between these calls: output, error text, screen and exit code. Each
 * wait has a limit in milliseconds, so a stuck child fails a check instead of holding up the run.
 */
#include "support/pty_process.h"

#include <gtest/gtest.h>

namespace {

TEST(PtyProcess, RunsUnderAPseudoTerminalAndReadsTheScreen) {
    PtyProcess child;
    PtyOptions options;
    options.path = "/bin/sh";
    // The octal bytes 342 224 200 are the UTF-8 form of U+2500, which is 0xC4 in CP437. The script
    // then blocks in read, so the screen can be checked before the child ends.
    options.args = {"-c",
                    "test -t 0 && stty size; printf '\\033[3;5H\\342\\224\\200ok'; "
                    "read line; printf \"got $line\"; exit 3"};
    options.environment = {{"LEXIDIE_TEST", "1"}};
    ASSERT_TRUE(ptyStart(child, options)) << child.errors;
    EXPECT_TRUE(ptyWaitForScreen(child, "ok", 5000));
    EXPECT_EQ(screenCell(child.screen, 3, 5).ch, 0xC4);  // the line piece read back as CP437
    EXPECT_NE(child.output.find("25 80"), std::string::npos);
    ptyWrite(child, "yes\r");
    EXPECT_TRUE(ptyWaitForOutput(child, "got yes", 5000));
    EXPECT_EQ(ptyWaitExit(child, 5000), 3);
}

TEST(PtyProcess, SocketPairAndPipesCarryBytesAsTheyAre) {
    for (ChildStdio stdio : {ChildStdio::SocketPair, ChildStdio::Pipes}) {
        PtyProcess child;
        PtyOptions options;
        options.path = "/bin/sh";
        options.args = {"-c", "read line; printf \"[$line]\"; echo oops >&2; cat >/dev/null"};
        options.stdio = stdio;
        ASSERT_TRUE(ptyStart(child, options)) << child.errors;
        ptyWrite(child, "abc\n");
        EXPECT_TRUE(ptyWaitForOutput(child, "[abc]", 5000));
        // Without this, cat would go on waiting for input and the exit below would time out.
        ptyCloseInput(child);  // cat sees the end and the child ends
        EXPECT_EQ(ptyWaitExit(child, 5000), 0);
        EXPECT_EQ(child.errors, "oops\n");
    }
}

TEST(PtyProcess, HangingChildIsStoppedAndMissingBinaryReported) {
    PtyProcess child;
    PtyOptions options;
    options.path = "/bin/sleep";
    options.args = {"30"};
    ASSERT_TRUE(ptyStart(child, options));
    // Running out of time gives nullopt and leaves the child running, so it still has to be
    // killed.
    EXPECT_EQ(ptyWaitExit(child, 100), std::nullopt);
    ptyKill(child);
    // A child ended by a signal reports 128 plus the signal number, here 9 for SIGKILL.
    EXPECT_EQ(child.exitCode, 128 + 9);

    PtyProcess missing;
    options.path = "/nonexistent/lexidie";
    EXPECT_FALSE(ptyStart(missing, options));
    EXPECT_NE(missing.errors.find("No such file"), std::string::npos);
}

}  // namespace
