// The caller's line as the door uses it: which line start-up opens, the ANSI question, the
// hang-up signals, the port refresh, and a caller who sends nothing but telnet chatter.
#include "door/caller_line.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "door/door.h"
#include "door/hangup.h"
#include "door/input.h"
#include "door/start.h"
#include "platform/error_locations.h"
#include "platform/runtime_error.h"
#include "support/harness.h"

namespace {

TEST(CallerLineOptions, LineChosenFromTheDropFileAndTheCommandLine) {
    // The first columns are what the drop file and command line give, with -1 for no handle; the
    // last four are the line options expected from them. "/FD" beats a DOOR32 handle, a handle
    // beats the port, and a telnet type without a handle falls back to standard input and output.
    struct Case {
        const char* name;
        DropFileKind dropKind;
        int16_t commType;
        int32_t handle;
        bool slashFd;
        int16_t comPort;
        std::string environment;  // LEXIDIE_COMn of that port
        bool fromStdio;
        int inheritedFd;
        bool telnet;
        std::string devicePath;
    };
    const std::vector<Case> cases = {
        {"/FD", kDropDoorSys, -1, -1, true, 2, "", true, -1, false, ""},
        {"serial port", kDropDoorSys, -1, -1, false, 2, "", false, -1, false, ""},
        {"serial port named", kDropDoorSys, -1, -1, false, 2, "/dev/ttyUSB0", false, -1, false,
         "/dev/ttyUSB0"},
        {"DOOR32 telnet handle", kDropDoor32Sys, 2, 7, false, 1, "", false, 7, true, ""},
        {"/FD wins over a DOOR32 handle", kDropDoor32Sys, 2, 7, true, 1, "", true, -1, false, ""},
        {"/FD wins over a DOOR32 serial handle", kDropDoor32Sys, 1, 5, true, 1, "", true, -1, false,
         ""},
        {"DOOR32 serial handle", kDropDoor32Sys, 1, 5, false, 1, "", false, 5, false, ""},
        {"DOOR32 telnet without handle", kDropDoor32Sys, 2, -1, false, 1, "", true, -1, false, ""},
        {"DOOR32 serial without handle", kDropDoor32Sys, 1, -1, false, 1, "/dev/ttyS4", false, -1,
         false, "/dev/ttyS4"},
        {"handle of another drop file ignored", kDropDoorSys, 2, 7, false, 1, "", false, -1, false,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Door for each row keeps one row's environment and handle out of the next.
        // Handles 5 and 7 are only compared as numbers, since this test never opens a line.
        Door door;
        door.caller.dropFileKind = c.dropKind;
        door.caller.commType = c.commType;
        door.caller.commHandle = c.handle;
        door.caller.comPort = c.comPort;
        door.state.bbsHandsOverLine = c.slashFd;
        // The variable is named after the row's port, LEXIDIE_COM2 for port 2. An empty string in
        // the table means it is not set at all, and the expected device path is then empty.
        if (!c.environment.empty())
            door.environment["LEXIDIE_COM" + std::to_string(c.comPort)] = c.environment;
        const LineOptions options = callerLineOptions(door);
        EXPECT_EQ(options.fromStdio, c.fromStdio);
        EXPECT_EQ(options.inheritedFd, c.inheritedFd);
        EXPECT_EQ(options.telnet, c.telnet);
        EXPECT_EQ(options.devicePath, c.devicePath);
        EXPECT_EQ(options.port, c.comPort);
        EXPECT_EQ(options.handshake, 3);
        EXPECT_EQ(options.errorLocation, kLocSerialOpen);
    }
}

// WWIV's socket mode writes comm type 0 with the caller's socket on line 2: a handle that is
// an open socket is the caller's telnet line whatever the type; any other handle is not, nor
// a socket beside "/FD" (Envy names its own socket there and goes on reading it).
TEST(TakeDoor32Socket, AHandleThatIsAnOpenSocketIsTheCallersTelnetLine) {
    int sockets[2], pipeFds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    ASSERT_EQ(pipe(pipeFds), 0);
    // Copying a descriptor and closing the copy gives a number that was valid a moment ago and is
    // now closed, the stale handle one of the rows needs. It stays closed only while nothing else
    // opens a descriptor.
    const int closedFd = dup(pipeFds[0]);
    close(closedFd);
    // A socket that is taken over turns type 0 or 1 into 2 and replaces the speed "LOCAL" by the
    // locked rate, 38400. In the rows where it is not taken, both fields must come out as they
    // went in.
    struct Case {
        const char* name;
        DropFileKind dropKind;
        int16_t commType;
        int32_t handle;
        bool slashFd;
        int16_t commTypeAfter;
        std::string baudAfter;
        int inheritedFd;  // of the line options
        bool fromStdio;
    };
    const Case cases[] = {
        {"type 0, a socket", kDropDoor32Sys, 0, sockets[0], false, 2, "38400", sockets[0], false},
        {"type 1, a socket", kDropDoor32Sys, 1, sockets[0], false, 2, "38400", sockets[0], false},
        {"type 0, a socket, /FD", kDropDoor32Sys, 0, sockets[0], true, 0, "LOCAL", -1, true},
        {"type 1, a socket, /FD", kDropDoor32Sys, 1, sockets[0], true, 1, "38400", -1, true},
        {"type 0, a pipe", kDropDoor32Sys, 0, pipeFds[0], false, 0, "LOCAL", -1, true},
        {"type 0, a closed handle", kDropDoor32Sys, 0, closedFd, false, 0, "LOCAL", -1, true},
        {"type 0, no handle", kDropDoor32Sys, 0, -1, false, 0, "LOCAL", -1, true},
        {"another drop file", kDropDoorSys, 0, sockets[0], false, 0, "LOCAL", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Door door;
        CallerData& caller = door.caller;
        caller.dropFileKind = c.dropKind;
        caller.commType = c.commType;
        caller.commHandle = c.handle;
        caller.comPort = c.commType == 0 ? 0 : 1;
        caller.lockedRateText = "38400";  // as the reader keeps line 3
        caller.baudText = c.commType == 0 ? "LOCAL" : "38400";
        door.state.bbsHandsOverLine = c.slashFd;
        // This has to run before callerLineOptions, which chooses the line from the type it may
        // have rewritten: type 0 with a socket would otherwise not be seen as telnet.
        takeDoor32Socket(door);
        EXPECT_EQ(caller.commType, c.commTypeAfter);
        EXPECT_EQ(caller.baudText, c.baudAfter);
        const LineOptions options = callerLineOptions(door);
        EXPECT_EQ(options.inheritedFd, c.inheritedFd);
        // In this table each handle that ends up inherited is a socket, so telnet and an inherited
        // handle go together.
        EXPECT_EQ(options.telnet, c.inheritedFd >= 0);
        EXPECT_EQ(options.fromStdio, c.fromStdio);
    }
    // closedFd is left out because it was closed before the table was built; closing that number
    // again could hit a descriptor opened since.
    for (int fd : {sockets[0], sockets[1], pipeFds[0], pipeFds[1]}) close(fd);
}

// --- The ANSI question.

TEST(DetectAnsi, DropFileColourOrAnAnswerTurnsAnsiOnAndTypedKeysAreKept) {
    struct Case {
        const char* name;
        std::string typedBefore;  // waiting before the question
        std::string answer;       // what arrives after ESC [6n: the reply and keys typed
        bool dropFileColour;
        bool expectedAnsi;
        std::string kept;  // left for the first prompt
        bool waitsItOut;   // no whole report: the whole 2 seconds (1,978 ms)
    };
    // Only a whole report counts as an answer, with or without its ESC, and only its own
    // characters are removed: "xy[5;5Rz" leaves "xyz". Without one, the drop file's colour
    // decides, and whatever arrived, even part of a report, stays for the first prompt.
    const std::vector<Case> cases = {
        {"cursor report", "", "\x1b[12;40R", false, true, "", false},
        {"keys around the report are kept", "n1\r", "\x1b[12;40Rx", false, true, "n1\rx", false},
        {"report without its ESC", "", "xy[5;5Rz", false, true, "xyz", false},
        {"no answer, colour in the drop file", "", "", true, true, "", true},
        {"no answer, plain drop file", "", "", false, false, "", true},
        {"keys typed while no terminal answers", "n1\r", "", false, false, "n1\r", true},
        {"answer without a report", "",
         "\x1b"
         "ok",
         false, false,
         "\x1b"
         "ok",
         true},
        {"report cut short", "", "\x1b[12;4", false, false, "\x1b[12;4", true},
        {"typed bracket is not an answer", "[", "", false, false, "[", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        harnessInit(h, {});
        Door& door = h.door;
        door.caller.ansi = false;
        door.caller.colour = c.dropFileColour;
        lineQueueInput(door.line, c.typedBefore);
        const std::string answer = c.answer;
        // The reply is queued while the question is still being sent, so a whole report is there
        // before any waiting starts. That is why those rows expect 0 ms on the simulated clock.
        h.caller.onSend = [answer](Line& line, std::string_view bytes) {
            if (bytes.find("\x1b[6n") != std::string_view::npos) lineQueueInput(line, answer);
        };
        const int64_t before = door.clock->monotonicMs();
        detectAnsi(door);
        EXPECT_EQ(door.caller.ansi, c.expectedAnsi);
        // The exact bytes are compared, so a question sent twice would fail here too.
        EXPECT_EQ(h.caller.sent, " \x1b[6n");
        EXPECT_EQ(std::string(door.line.received.begin(), door.line.received.end()), c.kept);
        EXPECT_EQ(door.clock->monotonicMs() - before, c.waitsItOut ? 1978 : 0);
    }
}

// The report may come in pieces, each after a wait: a part of it does not end the wait, and
// what the caller types after the whole report is left in the line.
TEST(DetectAnsi, EndsWhenTheReportIsWhole) {
    Harness h;
    harnessInit(h, {});
    Door& door = h.door;
    door.caller.ansi = false;
    door.caller.colour = false;
    std::vector<std::string> pieces = {"\x1b[", "24;8", "0R", "later"};
    size_t next = 0;
    // Each idle turn delivers one piece. The first three join into ESC [24;80R; if detectAnsi
    // waited once more, "later" would be queued and next would be 4.
    h.caller.onIdle = [&](Line& line) {
        if (next < pieces.size()) lineQueueInput(line, pieces[next++]);
    };
    detectAnsi(door);
    EXPECT_TRUE(door.caller.ansi);
    EXPECT_EQ(next, 3u) << "the wait ends with the report's last piece";
    EXPECT_TRUE(door.line.received.empty());
}

TEST(DetectAnsi, LocalRunIsAnsiWithoutAsking) {
    Harness h;
    // The harness is told not to set ANSI and the flag is cleared again, so a true result can only
    // come from detectAnsi. The unchanged clock shows that it did not wait for a reply.
    harnessInit(h, {.local = true, .ansi = false});
    h.door.caller.ansi = false;
    detectAnsi(h.door);
    EXPECT_TRUE(h.door.caller.ansi);
    EXPECT_EQ(h.clock.monotonicMs(), h.startMs);
}

// --- Opening the line.

TEST(OpenCallerLine, ScriptedLineKeptAndWatched) {
    Harness h;
    harnessInit(h, {});
    // The harness has already put a scripted line in place, and opening must not replace it. It
    // must still attach the hang-up flag, or signals would go unnoticed on that line.
    openCallerLine(h.door);
    EXPECT_EQ(h.door.line.kind, LineKind::Peer);
    EXPECT_EQ(h.door.line.hangUpSignal, hangUpSignalFlag());
}

TEST(OpenCallerLine, LocalRunOpensNothingButWatchesTheHangUpSignals) {
    Harness h;
    harnessInit(h, {.local = true});
    openCallerLine(h.door);
    // There is no caller to read from, yet the flag is attached so that a signal can still end a
    // local game.
    EXPECT_EQ(h.door.line.kind, LineKind::None);
    EXPECT_EQ(h.door.line.hangUpSignal, hangUpSignalFlag());
}

// One end of a socket pair stands for the handle the BBS passes on. The line has to use that very
// descriptor, not a copy with another number.
TEST(OpenCallerLine, Door32SocketHandleSpeaksTelnet) {
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    Door door;
    door.caller.dropFileKind = kDropDoor32Sys;
    door.caller.commType = 2;
    door.caller.commHandle = fds[0];
    openCallerLine(door);
    EXPECT_EQ(door.line.kind, LineKind::Telnet);
    EXPECT_EQ(door.line.inFd, fds[0]);
    EXPECT_EQ(door.line.hangUpSignal, hangUpSignalFlag());
    lineClose(door.line);
    close(fds[0]);
    close(fds[1]);
}

TEST(OpenCallerLine, SerialDeviceMissingIsErrorWithItsReason) {
    Door door;
    door.caller.comPort = 3;
    door.environment["LEXIDIE_COM3"] = "/nonexistent/ttyUSB7";
    // FAIL covers the case where no error is thrown, which would otherwise pass unnoticed. The
    // detail must hold both the device path and the system's reason, since a sysop needs the two
    // to find the fault.
    try {
        openCallerLine(door);
        FAIL() << "opened";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number, kErrDeviceUnavailable);
        EXPECT_EQ(e.location, kLocSerialOpen);
        EXPECT_EQ(e.detail, "cannot open /nonexistent/ttyUSB7: No such file or directory");
    }
}

// Standard input and output closed for the length of one call, as a BBS that started the
// door without a line would leave them.
template <typename Body>
void withoutStandardInputAndOutput(Body body) {
    // The copies are made before 0 and 1 are closed, because dup2 needs them afterwards to put the
    // test program's own input and output back.
    const int savedIn = dup(0);
    const int savedOut = dup(1);
    close(0);
    close(1);
    body();
    dup2(savedIn, 0);
    dup2(savedOut, 1);
    close(savedIn);
    close(savedOut);
}

TEST(OpenCallerLine, SlashFdWithoutUsableStandardIoShowsTheFossilMessageAndGoesOn) {
    Harness h;
    harnessInit(h, {});
    Door& door = h.door;
    // openCallerLine keeps a scripted line that is already there, so it is closed first; otherwise
    // standard input and output would not be tried.
    lineClose(door.line);
    door.state.bbsHandsOverLine = true;
    withoutStandardInputAndOutput([&] { openCallerLine(door); });
    EXPECT_TRUE(screenContains(door.console.screen, "Fossil driver not initialized!"));
    const Cell first = screenCell(door.console.screen, 10, 25);
    EXPECT_EQ(first.ch, 'F') << "centred on row 10";
    EXPECT_EQ(first.attr, 0x80 | 12) << "light red, blinking";
    EXPECT_EQ(door.line.kind, LineKind::None);
    // The message is held on the screen for about five seconds of simulated time before start-up
    // goes on without a line.
    EXPECT_GE(h.clock.monotonicMs() - h.startMs, 4900);
}

// --- Hang-ups while the door waits for the caller.

// A hook of the caller's side that would wait on past an hour of simulated time has hung.
void failIfHung(const Harness& h) {
    if (h.clock.monotonicMs() - h.startMs > 3600 * 1000)
        throw std::runtime_error("the door did not end");
}

// Nothing is written back for DOOR32.SYS, so the exit leaves the screens as the hang-up left
// them.
void door32Caller(Door& door) {
    door.caller.dropFileKind = kDropDoor32Sys;
    door.caller.commType = 2;
}

// The starting values match no expected result, so a run that never gets past its prompt fails the
// checks instead of passing by chance.
struct HangUpRun {
    int exitCode = -1;
    MaybeEnding ending;
    int64_t secondsAfterSignal = -1;
};

// A prompt waits; after 10 simulated seconds the caller's side does `hangUp`.
HangUpRun waitAndHangUp(Harness& h, const std::function<void(Door&)>& hangUp) {
    HangUpRun run;
    Door& door = h.door;
    int64_t hungUpAt = -1;
    door32Caller(door);
    // The hook holds references to this function's locals, so it may run only during the
    // harnessRun below.
    h.caller.onIdle = [&](Line&) {
        failIfHung(h);
        // hungUpAt doubles as the "already done" mark: it is -1 until the hang-up and is set
        // before the call, so later idle turns do not repeat it.
        if (hungUpAt < 0 && h.clock.monotonicMs() - h.startMs >= 10000) {
            hungUpAt = h.clock.monotonicMs();
            hangUp(door);
        }
    };
    run.exitCode = harnessRun(h, [&](Door& d) {
        openCallerLine(d);
        run.ending = getInput(d, {.maxLength = 10, .prompt = "Word? "}).ending;
        // Division drops the fraction, so anything under two seconds counts as at most 1.
        run.secondsAfterSignal = (h.clock.monotonicMs() - hungUpAt) / 1000;
        return run.ending;
    });
    return run;
}

TEST(HangUp, SignalsFromTheBbsEndTheVisitLikeALostCarrier) {
    for (int signalNumber : {SIGHUP, SIGTERM}) {
        SCOPED_TRACE(signalNumber);
        Harness h;
        harnessInit(h, {});
        // The default action of both signals ends the process. openCallerLine has therefore to be
        // watching them before the prompt waits, or raise would stop the whole test program.
        const HangUpRun run = waitAndHangUp(h, [signalNumber](Door&) { raise(signalNumber); });
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.ending, Ending::CallerGone);
        EXPECT_LE(run.secondsAfterSignal, 1);
        EXPECT_TRUE(screenContains(h.door.console.screen, "Carrier lost ... Loading TEST BBS"));
    }
}

TEST(HangUp, NextWatchForgetsAnEarlierSignal) {
    Harness first;
    harnessInit(first, {});
    // This leaves the signal flag raised. All lines share the one flag, so the second
    // openCallerLine has to clear it, or the next caller would be taken for gone at once.
    waitAndHangUp(first, [](Door&) { raise(SIGHUP); });
    Harness h;
    harnessInit(h, {});
    openCallerLine(h.door);
    EXPECT_FALSE(lineCarrierLost(h.door.line));
}

// --- The port refresh.

TEST(RefreshCallerLine, KeepsALiveLineAndEndsADeadOne) {
    for (bool gone : {false, true}) {
        SCOPED_TRACE(gone);
        Harness h;
        harnessInit(h, {});
        MaybeEnding ending;
        const int code = harnessRun(h, [gone, &ending](Door& d) {
            openCallerLine(d);
            // Set after opening, as if the carrier dropped during play. refreshCallerLine must
            // then report CallerGone and let go of the line; with the carrier present it returns
            // no ending, and harnessRun gives -1 for a visit that did not end.
            d.line.carrierGone = gone;
            ending = refreshCallerLine(d);
            return ending;
        });
        EXPECT_EQ(code, gone ? 0 : -1);
        EXPECT_EQ(ending == Ending::CallerGone, gone);
        EXPECT_EQ(h.door.line.kind == LineKind::Peer, !gone);
    }
}

// --- A telnet caller who never types a counted key.

TEST(TelnetCaller, OnlyNegotiationAndBackspacesIsThrownOutAfter300Seconds) {
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    Harness h;
    harnessInit(h, {});
    Door& door = h.door;
    door32Caller(door);
    door.caller.commHandle = fds[0];
    // The scripted line would be kept by openCallerLine, so it is closed to let the socket be
    // opened as the caller's telnet line.
    lineClose(door.line);
    const int callerFd = fds[1];
    // New bytes arrive at every idle turn, so the line is never silent. The timeout must therefore
    // run from the last key that counts, not from the last byte received; if negotiation or a
    // backspace restarted it, failIfHung would end the test.
    h.caller.onIdle = [&h, callerFd](Line&) {
        failIfHung(h);
        const std::string chatter =
            "\xff\xfd\x01\xff\xfb\x03\xff\xf1\b\xff\xfa\x1f\x01\x50\xff\xf0";
        ASSERT_EQ(write(callerFd, chatter.data(), chatter.size()),
                  static_cast<ssize_t>(chatter.size()));
    };
    const int64_t start = h.clock.monotonicMs();
    const int code = harnessRun(h, [](Door& d) {
        openCallerLine(d);
        return getInput(d, {.maxLength = 10, .prompt = "Word? "});
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(screenContains(door.console.screen, "Keyboard timeout after 5.0 minutes"));
    const int64_t waited = (h.clock.monotonicMs() - start) / 1000;
    // 5.0 minutes are 300 seconds. The ten seconds above that leave room for time spent opening
    // the line and showing the message.
    EXPECT_GE(waited, 300);
    EXPECT_LE(waited, 310);
    close(fds[0]);
    close(fds[1]);
}

}  // namespace
