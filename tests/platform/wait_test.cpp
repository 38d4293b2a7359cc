/*
 * Checks that a wait ends as soon as something happens and otherwise lasts its full time without
 * using the processor. The WaitReal tests run on the system clock with pipes, pseudo-terminals and
 * socket pairs, and judge by elapsed time: a lower bound catches a wait that returns early, and an
 * upper bound far below the time asked for catches one that slept through its event. The
 * WaitSimulated tests use a clock that moves only when neither far end has anything to do, so they
 * can demand exact milliseconds.
 */
#include "platform/wait.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "platform/system_clock.h"
#include "support/scripted_caller.h"
#include "support/scripted_keyboard.h"
#include "support/simulated_clock.h"

namespace {

using Steady = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system's date during a test cannot bend the bounds.
double msSince(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

// User and system time of this process in milliseconds: 12000 and 3000 microseconds give 15.
// RUSAGE_SELF leaves out forked children, so a typist process does not count towards a limit.
double cpuMs() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const long micro = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000L +
                       usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    return static_cast<double>(micro) / 1000.0;
}

// A console whose keyboard is a pipe the test types into.
struct PipeConsole {
    // keys[0] is the console's end and keys[1] the typist's. A value of -1 means not open, and the
    // destructor skips it.
    int keys[2] = {-1, -1};
    // The console's output goes here, so whatever it draws disappears and cannot block.
    int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    Console console;
    PipeConsole() {
        if (pipe2(keys, O_CLOEXEC) == 0) consoleAttachTerminal(console, keys[0], devNull);
    }
    ~PipeConsole() {
        // Detaching comes first, while the descriptors the console was given are still open.
        consoleDetachTerminal(console);
        for (int fd : {keys[0], keys[1], devNull})
            if (fd >= 0) close(fd);
    }
};

// The line is never opened and nobody types, so only the time can end this wait. A loop that kept
// polling would also last 300 ms, which is why the processor time is limited too.
TEST(WaitReal, SleepsUntilTheTimeIsUpWithoutSpinning) {
    Clock& clock = systemClock();
    Line line;
    PipeConsole keyboard;
    const double cpuBefore = cpuMs();
    const auto start = Steady::now();
    waitForInput(clock, line, keyboard.console, 300);
    EXPECT_GE(msSince(start), 290);
    EXPECT_LT(cpuMs() - cpuBefore, 30);
    EXPECT_FALSE(consoleKeyWaiting(keyboard.console));
}

TEST(WaitReal, WakesWhenAKeyArrives) {
    Clock& clock = systemClock();
    Line line;
    PipeConsole keyboard;
    // The child starts its 150 ms before the parent takes its start time, so the key may arrive a
    // little under 150 ms after start. The lower bound of 100 leaves room for that.
    const pid_t typist = fork();
    if (typist == 0) {
        usleep(150 * 1000);
        // Leaving by _exit skips the child's exit handlers and destructors, which would otherwise
        // act on its copies of the test framework and the console.
        _exit(write(keyboard.keys[1], "y", 1) == 1 ? 0 : 1);
    }
    const double cpuBefore = cpuMs();
    const auto start = Steady::now();
    int wakeups = 0;
    // The loop would hide needless returns, so they are counted: one key must cost exactly one
    // wait.
    while (!consoleKeyWaiting(keyboard.console) && msSince(start) < 5000) {
        waitForInput(clock, line, keyboard.console, 5000);
        ++wakeups;
    }
    waitpid(typist, nullptr, 0);
    EXPECT_EQ(consoleReadKey(keyboard.console), "y");
    EXPECT_GE(msSince(start), 100);
    EXPECT_LT(msSince(start), 2000);
    EXPECT_EQ(wakeups, 1);
    EXPECT_LT(cpuMs() - cpuBefore, 30);
}

// An ESC may be the start of a longer sequence, so its arrival alone does not make a key. The wait
// has to end again when the settle time has passed, though no further byte comes; otherwise it
// would sleep the full 5000 ms.
TEST(WaitReal, LoneEscapeWakesAfterItsSettleTime) {
    Clock& clock = systemClock();
    Line line;
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    Console console;
    consoleAttachTerminal(console, slave, slave);
    ASSERT_EQ(write(master, "\x1b", 1), 1);
    const auto start = Steady::now();
    int wakeups = 0;
    while (!consoleKeyWaiting(console) && msSince(start) < 5000) {
        waitForInput(clock, line, console, 5000);
        ++wakeups;
    }
    EXPECT_EQ(consoleReadKey(console), "\x1b");
    EXPECT_LT(msSince(start), 1000);
    // More than one return is accepted, since a wait may come back before the ESC counts as a key,
    // but a loop that spins until then would exceed four.
    EXPECT_LE(wakeups, 4);
    consoleDetachTerminal(console);
    close(master);
    close(slave);
}

// A new size of the sysop's terminal after the console was drawn and before the poll ends the
// wait, for the console to be drawn anew; once drawn, the next wait sleeps again.
TEST(WaitReal, NewTerminalSizeBeforeThePollEndsIt) {
    Line line;
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    Console console;
    consoleAttachTerminal(console, slave, slave);
    consoleFlush(console);
    // raise returns only after the signal has been handled, so it cannot interrupt the poll below.
    // Only a remembered size change can end that poll early.
    ASSERT_EQ(raise(SIGWINCH), 0);
    auto start = Steady::now();
    pollForInput(line, console, 5000);
    EXPECT_LT(msSince(start), 2000);
    consoleFlush(console);
    start = Steady::now();
    pollForInput(line, console, 300);
    EXPECT_GE(msSince(start), 290);
    consoleDetachTerminal(console);
    close(master);
    close(slave);
}

TEST(WaitReal, KeyboardAtEndOfFileIsNoLongerPolled) {
    Clock& clock = systemClock();
    Line line;
    PipeConsole keyboard;
    // With its last writer gone the pipe reports end of file for good, so a wait that went on
    // polling it would return at once every time.
    close(keyboard.keys[1]);
    // Keeps the destructor from closing the same number twice.
    keyboard.keys[1] = -1;
    waitForInput(clock, line, keyboard.console, 1000);
    EXPECT_TRUE(keyboard.console.keyboardClosed);
    // poll ignores a negative descriptor, so -1 takes the keyboard out of the set.
    EXPECT_EQ(consolePollFd(keyboard.console), -1);
    const auto start = Steady::now();
    waitForInput(clock, line, keyboard.console, 200);  // a plain timed wait now
    EXPECT_GE(msSince(start), 190);
}

// The sysop's client died while the door was busy: the screen the wait sends first finds the
// socket gone, and the wait comes back for the door to take note (a chat ends) instead of
// sleeping through it.
TEST(WaitReal, AttachedSysopFoundGoneByTheLastScreenEndsTheWait) {
    Clock& clock = systemClock();
    Line line;
    Console console;
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    close(pair[1]);
    // Stands in for a connected client; repaintDue then gives the wait a screen to send, and that
    // send is what meets the closed socket.
    console.server.attachedFd = pair[0];
    console.server.repaintDue = true;
    const auto start = Steady::now();
    waitForInput(clock, line, console, 5000);
    EXPECT_LT(msSince(start), 2000);
    EXPECT_FALSE(consoleServerAttached(console.server));
    EXPECT_TRUE(consoleAttachedSysopLeft(console));
}

// A pause on a socket line: bytes the caller types do not end it, wake it or get lost, and
// the far end closing ends it long before its time.
TEST(WaitReal, APauseEndsAtAHangUpAndKeepsWhatTheCallerTyped) {
    struct Case {
        const char* name;
        const char* typed;
        bool hangUp;
    };
    const std::vector<Case> cases = {
        {"bytes typed", "abc", false},
        {"the far end closes", "", true},
        {"bytes typed, then the far end closes", "abc", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int sv[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv), 0);
        Line line;
        LineOptions options;
        options.inheritedFd = sv[0];
        lineOpen(line, options);
        const std::string typed = c.typed;
        // Written before the far end closes, so in the third row the end of file lies behind
        // unread bytes and must be noticed all the same. An empty row writes 0 bytes.
        ASSERT_EQ(write(sv[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
        if (c.hangUp) close(sv[1]);
        // A hang-up gets a long pause that must be cut short, the other row a short one that must
        // run its full length.
        const int64_t pauseMs = c.hangUp ? 5000 : 300;
        const double cpuBefore = cpuMs();
        const auto start = Steady::now();
        systemClock().awaitHangUp(line, pauseMs);
        if (c.hangUp) {
            EXPECT_LT(msSince(start), 2500);
            EXPECT_TRUE(lineCarrierLost(line));
        } else {
            EXPECT_GE(msSince(start), 290);
            EXPECT_LT(cpuMs() - cpuBefore, 30);
            EXPECT_FALSE(lineCarrierLost(line));
            std::string got;
            while (lineDataWaiting(line)) got.push_back(static_cast<char>(lineReadChar(line)));
            EXPECT_EQ(got, typed);
            close(sv[1]);
        }
        lineClose(line);
        close(sv[0]);
    }
}

TEST(WaitSimulated, HooksAnswerBeforeTheClockMoves) {
    SimulatedClock clock({2026, 3, 14, 10, 0, 0, 0});
    ScriptedCaller caller;
    ScriptedKeyboard keyboard;
    clock.caller = &caller;
    clock.keyboard = &keyboard;
    Line line;
    lineOpenPeer(line, caller);
    Console console;
    consoleUseKeyboard(console, keyboard);
    int callerTurns = 0, sysopTurns = 0;
    // Each hook acts on its first turn only; later turns are counted but bring nothing, which lets
    // the waits below run out of input.
    caller.onIdle = [&](Line& l) {
        if (++callerTurns == 1) l.received.push_back('2');
    };
    keyboard.onIdle = [&](Console&) {
        if (++sysopTurns == 1) keyboard.keys.push_back("a");
    };

    const int64_t start = clock.monotonicMs();
    waitForInput(clock, line, console, 1000);  // the caller types
    EXPECT_EQ(line.received.size(), 1U);
    EXPECT_EQ(sysopTurns, 0);
    waitForInput(clock, line, console, 1000);  // something waits: back at once, no hook
    EXPECT_EQ(callerTurns, 1);
    line.received.clear();

    // The caller's second turn yields nothing, so the sysop is asked next. Time still has not
    // moved.
    waitForInput(clock, line, console, 1000);  // the caller has nothing, the sysop types
    EXPECT_EQ(consoleReadKey(console), "a");
    EXPECT_EQ(clock.monotonicMs(), start);

    waitForInput(clock, line, console, 1000);  // nobody: simulated time passes
    EXPECT_EQ(clock.monotonicMs(), start + 1000);

    // A lost carrier also ends a wait at once, leaving the clock at the 1000 ms of the wait
    // before.
    line.carrierGone = true;
    waitForInput(clock, line, console, 1000);
    EXPECT_EQ(clock.monotonicMs(), start + 1000);
}

// A long wait ends the moment a far end acts, on the whole second the hooks are asked at, or
// at once when a hang-up signal is already flagged.
TEST(WaitSimulated, LongWaitEndsWhenAFarEndActs) {
    struct Case {
        const char* name;
        int typeAtSecond;  // -1 = never
        bool signalled;
        // The start is 10:00:00.250, so typing at 10:00:07 ends the wait after 7000 - 250 = 6750
        // ms.
        int64_t waitedMs;
    };
    const std::vector<Case> cases = {
        {"caller types at 10:00:07", 7, false, 6750},
        {"nobody: the whole wait", -1, false, 30000},
        {"hang-up signal before the wait", -1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedClock clock({2026, 3, 14, 10, 0, 0, 250});
        ScriptedCaller caller;
        ScriptedKeyboard keyboard;
        clock.caller = &caller;
        clock.keyboard = &keyboard;
        Line line;
        lineOpenPeer(line, caller);
        Console console;
        consoleUseKeyboard(console, keyboard);
        // The line keeps the address of this flag, so it has to outlive the wait. The wait turns a
        // set flag into carrierGone, checked below.
        volatile std::sig_atomic_t hangUp = c.signalled ? 1 : 0;
        line.hangUpSignal = &hangUp;
        caller.onIdle = [&](Line& l) {
            // 36000 is 10:00:00 in seconds of the day.
            if (c.typeAtSecond >= 0 && clockSecondsOfDay(clock) >= 36000 + c.typeAtSecond)
                l.received.push_back('y');
        };
        const int64_t start = clock.monotonicMs();
        waitForInput(clock, line, console, 30000);
        EXPECT_EQ(clock.monotonicMs() - start, c.waitedMs);
        EXPECT_EQ(line.carrierGone, c.signalled);
    }
}

TEST(WaitSimulated, ThreeHundredSecondsCostNoRealTime) {
    SimulatedClock clock({2026, 3, 14, 23, 59, 0, 0});
    ScriptedKeyboard keyboard;
    Line line;
    Console console;
    consoleUseKeyboard(console, keyboard);
    const auto start = Steady::now();
    for (int second = 0; second < 300; ++second) waitForInput(clock, line, console, 1000);
    EXPECT_LT(msSince(start), 1000);
    // From 23:59:00, 60 seconds reach midnight and the other 240 count from zero again.
    EXPECT_EQ(clockSecondsOfDay(clock), 240);
}

}  // namespace
