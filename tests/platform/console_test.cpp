/*
 * Tests how characters and attributes become terminal output, how a drawn screen reads back as the
 * same cells, and how a console takes keys from a pipe, a scripted keyboard or a pseudo-terminal.
 * Drawing is checked by a round trip: the bytes of renderScreen or consoleFlush go through
 * readBack into a second Screen, which is compared with the first. Terminal modes are checked
 * through the slave side of a Pty, which keeps the modes it was opened with. The last test forks a
 * child for each WayOut, and the parent looks at the modes the child left behind.
 */
#include "platform/console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <set>
#include <stdexcept>

#include "platform/cp437.h"
#include "platform/renderer.h"
#include "support/pty_process.h"
#include "support/scripted_keyboard.h"

namespace {

TEST(Cp437, CharactersAsUtf8) {
    const std::pair<uint8_t, std::string> cases[] = {
        {'A', "A"},       {0, " "},         {0x01, "\u263A"}, {0x18, "\u2191"}, {0x19, "\u2193"},
        {0x1A, "\u2192"}, {0x1B, "\u2190"}, {0x7F, "\u2302"}, {0xB0, "\u2591"}, {0xB2, "\u2593"},
        {0xB3, "\u2502"}, {0xC4, "\u2500"}, {0xC9, "\u2554"}, {0xDA, "\u250C"}, {0xD9, "\u2518"},
        {0xDB, "\u2588"}, {0xDF, "\u2580"}, {0x82, "\u00E9"}, {0xE1, "\u00DF"}, {0xFF, "\u00A0"},
    };
    for (const auto& [ch, text] : cases) EXPECT_EQ(cp437ToUtf8(ch), text) << int{ch};
    // Every character but NUL has a picture of its own.
    std::set<std::string> seen;
    // The loop starts at 1 because NUL is drawn as a plain space. 0xFF stays distinct from that
    // space because it becomes a no-break space.
    for (int ch = 1; ch < 256; ++ch) seen.insert(cp437ToUtf8(static_cast<uint8_t>(ch)));
    EXPECT_EQ(seen.size(), 255U);
}

TEST(Renderer, ColoursAsSgr) {
    // The low four bits are the foreground, the next three the background, and the top bit is
    // blink. For 0x1E, foreground 14 gives 93 (bright yellow) and background 1, blue, gives 44,
    // since SGR numbers red and blue the other way round. 0x8F adds 5 for blink. The leading 0
    // resets what the attribute before it had set.
    const std::pair<uint8_t, std::string> cases[] = {
        {0x07, "\x1b[0;37;40m"},   {0x1E, "\x1b[0;93;44m"}, {0x08, "\x1b[0;90;40m"},
        {0x8F, "\x1b[0;5;97;40m"}, {0x46, "\x1b[0;33;41m"}, {0x70, "\x1b[0;30;47m"},
    };
    for (const auto& [attr, sgr] : cases) EXPECT_EQ(renderAttribute(attr), sgr) << int{attr};
}

// The renderer's bytes, read back the way the process tests read a real terminal.
void readBack(Screen& terminal, const std::string& bytes) {
    std::string pending;
    screenWriteUtf8(terminal, bytes, pending);
    // The whole output is handed over at once, so nothing may be left waiting for more bytes.
    EXPECT_EQ(pending, "");
}

// The seed fixes the contents, so a failure can be repeated. Characters run from 1 to 255: a NUL
// would be drawn as a space and could not read back as itself.
Screen variedScreen(unsigned seed) {
    std::mt19937 random(seed);
    Screen screen;
    for (Cell& cell : screen.cells)
        cell = Cell{static_cast<uint8_t>(1 + random() % 255), static_cast<uint8_t>(random() % 256)};
    screen.row = 24;
    screen.column = 80;
    screen.cursorVisible = false;
    return screen;
}

TEST(Renderer, WhatItDrawsReadsBackAsTheScreen) {
    Screen screen = variedScreen(7);
    // shown is the renderer's own record of what has been sent, brought up to date by
    // renderScreen; terminal is built from the bytes alone. Both must end up equal to screen.
    Screen shown, terminal;
    readBack(terminal, renderScreen(screen, shown, true));
    EXPECT_EQ(terminal.cells, screen.cells);
    EXPECT_EQ(shown.cells, screen.cells);
    EXPECT_EQ(terminal.row, 24);
    EXPECT_EQ(terminal.column, 80);
    EXPECT_FALSE(terminal.cursorVisible);

    // Then only what changed is sent.
    screenPut(screen, 25, 80, 'Z', 0x4E);
    // Together with the cell at row 25, column 80, this changes opposite corners. Writing the last
    // cell must not scroll or wrap the rest, which the comparison of all cells below would show.
    screenPut(screen, 1, 1, 'A', 0x07);
    screen.row = 3;
    screen.column = 3;
    screen.cursorVisible = true;
    const std::string update = renderScreen(screen, shown, false);
    // Resending a single row would already take at least 80 bytes, one for each cell.
    EXPECT_LT(update.size(), 80U);
    readBack(terminal, update);
    EXPECT_EQ(terminal.cells, screen.cells);
    EXPECT_EQ(terminal.row, 3);
    EXPECT_TRUE(terminal.cursorVisible);
    // The update must also have been recorded in shown, or the Z would be sent again.
    EXPECT_EQ(renderScreen(screen, shown, false).find('Z'), std::string::npos);
}

int openPipe(int fds[2]) {
    return pipe2(fds, O_CLOEXEC);
}

TEST(ConsoleKeyboard, KeysFromAPipeThenEndOfFile) {
    int keys[2], screen[2];
    ASSERT_EQ(openPipe(keys), 0);
    ASSERT_EQ(openPipe(screen), 0);
    Console console;
    consoleAttachTerminal(console, keys[0], screen[1]);
    EXPECT_FALSE(console.inputIsTerminal);
    EXPECT_EQ(consolePollFd(console), keys[0]);

    // The length is given because the text holds a NUL: 2, CR, LF, NUL and H make five bytes. CR
    // LF counts as one Enter, a lone LF as another, and NUL with H is a single key, so eight...
    const std::string typed = std::string("2\r\n\0H", 5) + "x\n";
    ASSERT_EQ(write(keys[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    consoleReadAvailable(console);
    std::vector<std::string> got;
    while (consoleKeyWaiting(console)) got.push_back(consoleReadKey(console));
    EXPECT_EQ(got, (std::vector<std::string>{"2", "\r", std::string("\0H", 2), "x", "\r"}));
    // With no key waiting the read returns an empty string and does not block.
    EXPECT_EQ(consoleReadKey(console), "");

    // Closing the write end gives the console an end of file. From then on its poll descriptor is
    // -1, which poll ignores; the closed pipe itself would be reported as ready again and again.
    close(keys[1]);
    consoleReadAvailable(console);
    EXPECT_TRUE(console.keyboardClosed);
    EXPECT_EQ(consolePollFd(console), -1);

    // The screen went to the other pipe and reads back as the console's cells.
    consoleWrite(console, "\x1b[2;5H\x1b[1;33;44mhello");
    consoleFlush(console);
    char buffer[65536];
    // One read has to bring the whole flush, so the buffer is as large as a Linux pipe's default
    // capacity.
    const ssize_t n = read(screen[0], buffer, sizeof buffer);
    ASSERT_GT(n, 0);
    Screen terminal;
    readBack(terminal, std::string(buffer, static_cast<size_t>(n)));
    EXPECT_EQ(terminal.cells, console.screen.cells);
    // Bold with 33 is bright yellow, 14, and 44 is blue, 1, which together make the attribute
    // 0x1E.
    EXPECT_EQ(screenCell(terminal, 2, 5), (Cell{'h', 0x1E}));

    // A cursor placed by assignment still reaches the terminal.
    console.screen.row = 9;
    console.screen.column = 33;
    // With dirty cleared, the changed cursor position is all that consoleFlush has to go by. If it
    // sent nothing, the read below would block, as the pipe is empty and its write end still open.
    console.screen.dirty = false;
    consoleFlush(console);
    const ssize_t moved = read(screen[0], buffer, sizeof buffer);
    ASSERT_GT(moved, 0);
    readBack(terminal, std::string(buffer, static_cast<size_t>(moved)));
    EXPECT_EQ(terminal.row, 9);
    EXPECT_EQ(terminal.column, 33);
    consoleDetachTerminal(console);
    EXPECT_EQ(console.kind, ConsoleKind::None);
    for (int fd : {keys[0], screen[0], screen[1]}) close(fd);
}

TEST(ConsoleKeyboard, ScriptedKeysComeInOrder) {
    ScriptedKeyboard keyboard;
    keyboard.keys = {"a", std::string("\0D", 2)};
    Console console;
    consoleUseKeyboard(console, keyboard);
    EXPECT_TRUE(consoleKeyWaiting(console));
    EXPECT_EQ(consoleReadKey(console), "a");
    EXPECT_EQ(consoleReadKey(console), std::string("\0D", 2));
    EXPECT_FALSE(consoleKeyWaiting(console));
    // A scripted keyboard has no descriptor to poll.
    EXPECT_EQ(consolePollFd(console), -1);
}

// A pseudo-terminal standing in for the sysop's terminal.
struct Pty {
    int master = -1, slave = -1;
    // The modes as they were on opening, the measure for inNormalModes.
    struct termios normal {};
    explicit Pty(unsigned short rows = 25, unsigned short columns = 80) {
        struct winsize size {};
        size.ws_row = rows;
        size.ws_col = columns;
        // If openpty fails, both descriptors stay -1, which the tests that check master notice.
        if (openpty(&master, &slave, nullptr, nullptr, &size) == 0) tcgetattr(slave, &normal);
    }
    ~Pty() {
        close(master);
        close(slave);
    }
    bool inNormalModes() const {
        struct termios now {};
        tcgetattr(slave, &now);
        return now.c_lflag == normal.c_lflag && now.c_iflag == normal.c_iflag &&
               now.c_oflag == normal.c_oflag;
    }
    bool raw() const {
        struct termios now {};
        tcgetattr(slave, &now);
        // Raw here means no line editing, no echo, no signals from keys such as Ctrl-C, and output
        // bytes passed on unprocessed.
        return (now.c_lflag & (ICANON | ECHO | ISIG)) == 0 && (now.c_oflag & OPOST) == 0;
    }
    void drain() const {
        char buffer[65536];
        // The master stays non-blocking after this call, so a later read of an empty terminal
        // returns -1 at once.
        fcntl(master, F_SETFL, O_NONBLOCK);
        while (read(master, buffer, sizeof buffer) > 0) {
        }
    }
};

TEST(ConsoleTerminal, RawWhileAttachedNormalForTheShellAndAfter) {
    Pty pty;
    ASSERT_GE(pty.master, 0);
    Console console;
    consoleAttachTerminal(console, pty.slave, pty.slave);
    EXPECT_TRUE(console.inputIsTerminal);
    EXPECT_TRUE(pty.raw());
    EXPECT_FALSE(consoleTerminalTooSmall(console));

    consoleSuspendTerminal(console);
    EXPECT_TRUE(pty.inNormalModes());
    consoleWrite(console, "not drawn while the shell runs");
    // Attaching may have sent output already. It is thrown away before the flush, so that a byte
    // read afterwards can come from the flush alone.
    pty.drain();
    consoleFlush(console);
    char byte;
    EXPECT_EQ(read(pty.master, &byte, 1), -1);
    consoleResumeTerminal(console);
    EXPECT_TRUE(pty.raw());
    EXPECT_TRUE(console.shownValid);  // redrawn in full on the way back

    consoleDetachTerminal(console);
    EXPECT_TRUE(pty.inNormalModes());
}

TEST(ConsoleTerminal, LoneEscapeSettlesIntoTheEscapeKey) {
    Pty pty;
    Console console;
    consoleAttachTerminal(console, pty.slave, pty.slave);
    // The first three bytes are the up arrow, which becomes NUL and H. The last ESC might be the
    // start of another sequence, so it does not count as a key yet.
    ASSERT_EQ(write(pty.master, "\x1b[A\x1b", 4), 4);
    consoleReadAvailable(console);
    EXPECT_EQ(consoleReadKey(console), std::string("\0H", 2));
    EXPECT_FALSE(consoleKeyWaiting(console));
    const int settle = consoleKeySettleMs(console);
    EXPECT_GT(settle, 0);
    EXPECT_LE(settle, 50);
    // The wait is the remaining time plus 5 ms, in microseconds: 50 ms left gives 55,000. With no
    // more bytes by then, the ESC is a key of its own.
    usleep(static_cast<useconds_t>(settle + 5) * 1000);
    EXPECT_EQ(consoleReadKey(console), "\x1b");
    consoleDetachTerminal(console);
}

TEST(ConsoleTerminal, SmallTerminalIsNoticed) {
    Pty small(24, 80);
    Console console;
    // The size is asked of the output descriptor, so setting it is enough without attaching. One
    // row or one column short of 25 by 80 is too small.
    console.outFd = small.slave;
    EXPECT_TRUE(consoleTerminalTooSmall(console));
    Pty narrow(25, 79);
    console.outFd = narrow.slave;
    EXPECT_TRUE(consoleTerminalTooSmall(console));
}

enum class WayOut { Exit, Detach, Uncaught, Segfault, Abort, Terminated };

void throwIt() {
    throw std::runtime_error("nobody catches this");
}
// Because the pointer is volatile, the compiler cannot assume which function is called, nor that
// it throws.
void (*volatile thrower)() = throwIt;
// An exception leaving a noexcept function ends in std::terminate, whoever is around.
void escapeUncaught() noexcept {
    thrower();
}

// std::exit runs exit handlers but does not unwind the stack, so no local Console is destroyed.
// _exit runs no handlers at all, so for Detach the modes must already be back. The last line is
// reached if a raised signal does not end the process.
[[noreturn]] void leave(WayOut way) {
    switch (way) {
        case WayOut::Exit:
            std::exit(0);
        case WayOut::Detach:
            _exit(0);
        case WayOut::Uncaught:
            escapeUncaught();
            break;
        case WayOut::Segfault:
            raise(SIGSEGV);
            break;
        case WayOut::Abort:
            std::abort();
        case WayOut::Terminated:
            raise(SIGTERM);
            break;
    }
    _exit(3);
}

TEST(ConsoleTerminal, ModesPutBackOnEveryWayOut) {
    for (WayOut way : {WayOut::Exit, WayOut::Detach, WayOut::Uncaught, WayOut::Segfault,
                       WayOut::Abort, WayOut::Terminated}) {
        Pty pty;
        ASSERT_GE(pty.master, 0);
        const pid_t pid = fork();
        if (pid == 0) {
            Console console;
            consoleAttachTerminal(console, pty.slave, pty.slave);
            // Status 2 tells the parent that the terminal never became raw; otherwise finding
            // normal modes afterwards would prove nothing.
            if (!pty.raw()) _exit(2);
            if (way == WayOut::Detach) consoleDetachTerminal(console);
            // The crashes are meant: keep the sanitizers' reports of them out of the log.
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            leave(way);
        }
        int status = 0;
        // The modes are read once the child is gone. The parent's own open descriptors keep the
        // pseudo-terminal in being until then.
        waitpid(pid, &status, 0);
        EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
        EXPECT_TRUE(pty.inNormalModes()) << static_cast<int>(way);
    }
}

}  // namespace
