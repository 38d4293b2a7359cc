// The real lines over pipes and socket pairs: reading without waiting, telnet on a socket,
// every way the far end can go, and sends that cannot hang the door.
#include "platform/line_stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/line.h"
#include "platform/runtime_error.h"
#include "support/fd_reading.h"

namespace {

// Two connected stream sockets, closed at the end of the test. A line opened on the door end does
// not own it, so closing the line and closing the socket do not collide.
struct SocketPair {
    int door = -1;
    int caller = -1;
    SocketPair() {
        int fds[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        door = fds[0];
        caller = fds[1];
    }
    ~SocketPair() {
        if (door >= 0) close(door);
        if (caller >= 0) close(caller);
    }
    void closeCaller() {
        close(caller);
        // Marks the end as closed, so the destructor leaves the number alone.
        caller = -1;
    }
};

// Expects one write to take everything. On a blocking socket a large write waits until the other
// end reads, so it needs a reader running at the same time.
void writeAll(int fd, const std::string& bytes) {
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// Takes what is there now and does not wait for more, so the bytes must have been written before
// the call.
std::string readAllChars(Line& line) {
    std::string got;
    while (lineDataWaiting(line)) got.push_back(static_cast<char>(lineReadChar(line)));
    return got;
}

// The line comes back by value and leaves the descriptor to the caller, who must still close it.
Line openOn(int fd, bool telnet = false) {
    Line line;
    LineOptions options;
    options.inheritedFd = fd;
    options.telnet = telnet;
    lineOpen(line, options);
    return line;
}

int64_t elapsedMs(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 since)
        .count();
}

TEST(LineStream, SocketSpeaksTelnet) {
    SocketPair pair;
    // No telnet option is passed: being a socket is enough to make the line Telnet.
    Line line = openOn(pair.door);
    EXPECT_EQ(line.kind, LineKind::Telnet);
    EXPECT_FALSE(line.ownsFds);

    // Two option commands vanish, "hi" passes, the doubled 255 becomes one, CR LF becomes CR, and
    // the subnegotiation from FF FA to FF F0 goes whole, which leaves hi, 255, CR, q.
    writeAll(pair.caller,
             "\xff\xfb\x01\xff\xfd\x03"
             "hi\xff\xff\r\n\xff\xfa\x18\x01xterm\xff\xf0q");
    EXPECT_EQ(readAllChars(line), "hi\xff\rq");

    // The literal is split because b is a hex digit and would be read as part of the \xff escape.
    lineSendString(line,
                   "a\xff"
                   "b");
    EXPECT_EQ(readAvailable(pair.caller, 100),
              "a\xff\xff"
              "b");
    EXPECT_FALSE(lineCarrierLost(line));
    lineClose(line);
    EXPECT_NE(fcntl(pair.door, F_GETFL), -1) << "a handed-over socket stays open";
}

TEST(LineStream, ReadsNeverWait) {
    SocketPair pair;
    Line line = openOn(pair.door);
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(lineDataWaiting(line));
    // 0 also stands for a NUL received, so only lineDataWaiting tells the two apart.
    EXPECT_EQ(lineReadChar(line), 0);
    EXPECT_LT(elapsedMs(start), 50);
    EXPECT_EQ(linePollFd(line), pair.door);
}

// Type-ahead is kept whole. More than the line holds is a flood, of which only the newest
// bytes are kept, so the key typed after it is there; a flood larger than one look is taken
// in several, each bounded.
TEST(LineStream, FloodKeepsOnlyTheNewestBytes) {
    struct Case {
        const char* name;
        size_t size;
        // A lower bound, since how much is left depends on how the writer's chunks fall between
        // the looks.
        size_t fewestKept;  // the newest this many at least, at most kLineReceiveLimit
    };
    const Case cases[] = {{"type-ahead", kLineReceiveLimit, kLineReceiveLimit},
                          {"flood", 10000, kLineFloodKept},
                          {"long flood", 3 << 20, kLineFloodKept}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SocketPair pair;
        Line line = openOn(pair.door);
        std::string sent;
        // The repeating alphabet makes a gap or a swap show, and the '!' put at the end marks the
        // last byte sent.
        for (size_t i = 0; i < c.size; ++i) sent.push_back(static_cast<char>('a' + i % 26));
        sent.back() = '!';
        // The long flood is 3 MiB, more than a socket normally buffers, so writing it on this
        // thread would block before the first read.
        std::thread writer([&] { writeAll(pair.caller, sent); });
        std::string got;
        // Looks at the queue without taking from it, so bytes pile up from one look to the next
        // and the limit is tested.
        while (got.empty() || got.back() != '!') {
            lineReadAvailable(line);
            EXPECT_LE(line.received.size(), kLineReceiveLimit);
            got.assign(line.received.begin(), line.received.end());
        }
        writer.join();
        EXPECT_GE(got.size(), c.fewestKept);
        // What is kept must be an unbroken tail of what was sent, with only older bytes dropped.
        EXPECT_EQ(got, sent.substr(sent.size() - got.size()));
    }
}

TEST(LineStream, FlushDropsWhatIsQueuedAndWhatWaits) {
    SocketPair pair;
    Line line = openOn(pair.door);
    writeAll(pair.caller, "typed ahead");
    // Moves the first text into the line's own queue, while the next one stays in the socket; the
    // flush must clear both places.
    lineReadAvailable(line);
    writeAll(pair.caller, "\x1b[12;40R and more");
    lineFlushInput(line);
    EXPECT_FALSE(lineDataWaiting(line));
    // Input that comes after the flush must still get through.
    writeAll(pair.caller, "x");
    EXPECT_EQ(readAllChars(line), "x");
}

// A stream line on two pipes, as a BBS hands one over; fds: in read, in write, out read, out write.
void openPipePair(Line& line, std::vector<int>& fds) {
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    fds = {in[0], in[1], out[0], out[1]};
    // Filled in by hand instead of through lineOpen. The other two ends, in[1] and out[0], are the
    // far end's, and closing one of them is a hang-up.
    line.kind = LineKind::Stream;
    line.inFd = in[0];
    line.outFd = out[1];
}

void closeKept(std::vector<int>& fds, size_t which) {
    close(fds[which]);
    // The clean-up loop skips -1, so a number already closed is not closed again.
    fds[which] = -1;
}

// Each way the far end can go, on the fds the BBS may hand over.
struct HangUpCase {
    const char* name;
    std::function<void(Line&, std::vector<int>&)> setUp;  // builds the line, keeps fds to close
    std::function<void(std::vector<int>&)> hangUp;
    // With two separate pipes, the input stays open when the reader of the output goes, so nothing
    // shows until a write fails.
    bool needsSend;  // a write is what shows it
};

TEST(LineStream, CarrierLostHoweverTheFarEndGoes) {
    const std::vector<HangUpCase> cases = {
        {"socket closed",
         [](Line& line, std::vector<int>& fds) {
             int sv[2];
             socketpair(AF_UNIX, SOCK_STREAM, 0, sv);
             // The line's end comes first and the far end second in each set-up with two
             // descriptors, so closing index 1 hangs up.
             fds = {sv[0], sv[1]};
             line = openOn(sv[0]);
         },
         [](std::vector<int>& fds) { closeKept(fds, 1); }, false},
        {"socket closed with input unread",
         [](Line& line, std::vector<int>& fds) {
             int sv[2];
             socketpair(AF_UNIX, SOCK_STREAM, 0, sv);
             fds = {sv[0], sv[1]};
             line = openOn(sv[0]);
         },
         [](std::vector<int>& fds) {
             // Leaves two bytes waiting in the socket at the hang-up; the loss must be seen even
             // though nobody has read them.
             writeAll(fds[1], "q\r");
             closeKept(fds, 1);
         },
         false},
        {"input pipe closed", openPipePair, [](std::vector<int>& fds) { closeKept(fds, 1); },
         false},
        {"output pipe closed", openPipePair, [](std::vector<int>& fds) { closeKept(fds, 2); },
         true},
        {"pseudo-terminal closed",
         [](Line& line, std::vector<int>& fds) {
             int master = -1, slave = -1;
             ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
             fds = {slave, master};
             line = openOn(slave);
         },
         [](std::vector<int>& fds) { closeKept(fds, 1); }, false},
    };
    for (const HangUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // By default SIGPIPE would end the test program at the first write to a closed pipe or
        // socket; ignored, the write fails with an error the line can act on.
        std::signal(SIGPIPE, SIG_IGN);
        Line line;
        std::vector<int> fds;
        c.setUp(line, fds);
        // The line must be up beforehand, or the check after the hang-up would prove nothing.
        ASSERT_FALSE(lineCarrierLost(line));
        c.hangUp(fds);
        if (c.needsSend) lineSendString(line, "hello");
        EXPECT_TRUE(lineCarrierLost(line));
        // Once the carrier is gone there is nothing left to sleep on, and -1 keeps a closed end
        // from waking the poll over and over.
        EXPECT_EQ(linePollFd(line), -1);
        lineSendString(line, "nobody hears this");  // no error, no wait
        lineClose(line);
        for (int fd : fds)
            if (fd >= 0) close(fd);
    }
}

// Whether the door may sleep through long waits: only when its poll on the input wakes by
// itself at the far end's hang-up.
TEST(LineStream, HangUpWakesThePollOnlyWhereTheKernelReportsIt) {
    struct Case {
        const char* name;
        std::function<void(Line&, std::vector<int>&)> setUp;
        bool wakes;
    };
    const std::vector<Case> cases = {
        {"socket",
         [](Line& line, std::vector<int>& fds) {
             int sv[2];
             socketpair(AF_UNIX, SOCK_STREAM, 0, sv);
             fds = {sv[0], sv[1]};
             line = openOn(sv[0]);
         },
         true},
        {"one socket as standard input and output",
         [](Line& line, std::vector<int>& fds) {
             int sv[2];
             socketpair(AF_UNIX, SOCK_STREAM, 0, sv);
             // dup gives the same socket a second number, so comparing inFd with outFd would not
             // show that they are one connection.
             fds = {sv[0], sv[1], dup(sv[0])};
             line.kind = LineKind::Telnet;
             line.inFd = fds[0];
             line.outFd = fds[2];
         },
         true},
        {"input and output on two pipes", openPipePair, false},
        {"serial line",
         [](Line& line, std::vector<int>& fds) {
             int master = -1, slave = -1;
             ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
             fds = {slave, master};
             line = openOn(slave);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Line line;
        std::vector<int> fds;
        c.setUp(line, fds);
        // Two pipes do not wake it because the output's far end can close while the input stays
        // open, and a poll on the input says nothing of that.
        EXPECT_EQ(lineHangUpWakesPoll(line), c.wakes);
        lineClose(line);
        for (int fd : fds)
            if (fd >= 0) close(fd);
    }
}

TEST(LineStream, EndOfFileSeenByAReadIsCarrierLoss) {
    SocketPair pair;
    Line line = openOn(pair.door);
    pair.closeCaller();
    lineReadAvailable(line);
    // Checks the flag itself and not lineCarrierLost, so it must be the read that noticed the end
    // of file.
    EXPECT_TRUE(line.carrierGone);
}

TEST(LineStream, FarEndThatStopsReadingIsCarrierLossNotAHang) {
    SocketPair pair;
    Line line = openOn(pair.door);
    // Shortened from the usual minute to keep the test quick.
    line.sendStallLimitMs = 200;
    auto start = std::chrono::steady_clock::now();
    // 4 MiB is more than the socket normally buffers and nobody reads it, so the send is bound to
    // stall.
    lineSendString(line, std::string(4 << 20, 'x'));
    EXPECT_TRUE(lineCarrierLost(line));
    EXPECT_LT(elapsedMs(start), 2000);
}

// The type the language lets a signal handler write, and volatile so that the sending loop reads
// it afresh.
volatile std::sig_atomic_t alarmFlag = 0;
void onAlarm(int) {
    alarmFlag = 1;
}

TEST(LineStream, HangUpSignalEndsAStalledSendAtOnce) {
    SocketPair pair;
    Line line = openOn(pair.door);
    // The line keeps a pointer and not a copy, so the flag has to outlive it; being global, it
    // does.
    line.hangUpSignal = &alarmFlag;
    alarmFlag = 0;
    // Zeroed, so SA_RESTART is off and a system call the signal interrupts can return early.
    struct sigaction action {};
    action.sa_handler = onAlarm;
    sigaction(SIGALRM, &action, nullptr);
    itimerval timer{};
    // Fires once, 100 ms from now, as the interval is left at zero.
    timer.it_value.tv_usec = 100000;
    setitimer(ITIMER_REAL, &timer, nullptr);

    auto start = std::chrono::steady_clock::now();
    lineSendString(line, std::string(4 << 20, 'x'));  // the stall limit is a minute
    // Far below the stall limit, so only the signal can have ended the send in time.
    EXPECT_LT(elapsedMs(start), 1000);
    EXPECT_TRUE(lineCarrierLost(line));
    signal(SIGALRM, SIG_DFL);
}

// The first descriptor must be readable and the second writable. A socket serves as both, while
// each end of a pipe serves only one way.
TEST(LineStream, FdsUsableForALine) {
    SocketPair pair;
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    EXPECT_TRUE(lineFdsUsable(pair.door, pair.door));
    EXPECT_TRUE(lineFdsUsable(p[0], p[1]));
    EXPECT_FALSE(lineFdsUsable(p[1], p[1])) << "write end as input";
    EXPECT_FALSE(lineFdsUsable(p[0], p[0])) << "read end as output";
    close(p[0]);
    close(p[1]);
    // Nothing has been opened since the two closes, so the numbers still refer to nothing.
    EXPECT_FALSE(lineFdsUsable(p[0], p[1])) << "closed";
}

TEST(LineStream, HandleThatIsNotOpenIsDeviceUnavailable) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    // Opening a pipe and closing it gives a handle number known not to be open.
    close(p[0]);
    close(p[1]);
    Line line;
    LineOptions options;
    options.inheritedFd = p[0];
    options.errorLocation = 150;
    try {
        lineOpen(line, options);
        FAIL() << "opened a closed handle";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number, kErrDeviceUnavailable);
        EXPECT_EQ(e.location, 150);
    }
    // The text names the handle and the system's reason, and is still in the line after the throw.
    EXPECT_EQ(line.openFailure,
              "cannot use handle " + std::to_string(p[0]) + ": Bad file descriptor");
    EXPECT_EQ(line.kind, LineKind::None);
}

}  // namespace
