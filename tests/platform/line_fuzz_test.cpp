// The caller's line over whatever a client sends: random bytes thick with telnet commands,
// split wherever a read may split them. The decoder never lets a command byte through and
// never stays deaf; every line kind hands over each byte once, in order, without waiting.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "fuzz/fuzz_target.h"
#include "platform/line.h"
#include "platform/line_stream.h"
#include "platform/line_telnet.h"
#include "support/fuzz_bytes.h"
#include "support/scripted_caller.h"

namespace {

// IAC, SB, SE, WILL..DONT, NOP, CR, LF, NUL.
const std::string kTelnetBytes("\xff\xff\xff\xfa\xf0\xfb\xfc\xfd\xfe\xf1\r\n\0", 13);

std::string decode(TelnetState& state, const std::string& bytes) {
    std::deque<uint8_t> out;
    telnetDecode(state, bytes, out);
    return std::string(out.begin(), out.end());
}

// The bytes a client sends for `data` with commands mixed in: 255 doubled, CR sent as CR NUL,
// options negotiated, subnegotiations (with their own 255s doubled) and two-byte commands.
std::string clientBytes(FuzzBytes& fuzz, const std::string& data) {
    std::string wire;
    const auto command = [&] {
        switch (fuzz.below(3)) {
            case 0:
                wire += std::string("\xff") + static_cast<char>(0xFB + fuzz.below(4)) +
                        static_cast<char>(fuzz.below(256));
                break;
            case 1: {
                wire += "\xff\xfa";
                for (size_t n = fuzz.below(40); n > 0; --n) {
                    const char b = fuzz.anyByte();
                    wire += b;
                    if (b == '\xff') wire += b;
                }
                wire += "\xff\xf0";
                break;
            }
            default:
                wire += std::string("\xff") + static_cast<char>(0xF1 + fuzz.below(9));  // NOP..GA
                break;
        }
    };
    for (char c : data) {
        if (fuzz.oneIn(6)) command();
        wire += c;
        if (c == '\xff') wire += c;
        if (c == '\r') wire += '\0';
    }
    if (fuzz.oneIn(2)) command();
    return wire;
}

TEST(LineFuzz, TelnetDecoderTakesAnyBytes) {
    FuzzBytes fuzz(19930312, kTelnetBytes);
    for (int run = 0; run < 3000; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        fuzzTelnet(fuzz.bytes(1 + (fuzz.oneIn(30) ? 3000 : fuzz.below(300))));
    }
}

TEST(LineFuzz, CommandsNeverReachTheData) {
    FuzzBytes fuzz(20260314, kTelnetBytes);
    for (int run = 0; run < 2000; ++run) {
        const std::string data = fuzz.bytes(fuzz.below(200));
        const std::string wire = clientBytes(fuzz, data);
        TelnetState state;
        std::string got;
        for (size_t at = 0; at < wire.size();) {
            const size_t n = 1 + fuzz.below(32);
            got += decode(state, wire.substr(at, n));
            at += n;
        }
        // A client's CR LF is one CR; its CR NUL LF is a CR then a LF.
        ASSERT_EQ(got, data) << "run " << run;
    }
}

int64_t msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

// One line and the far end's way of sending to it.
struct LineUnderTest {
    ScriptedCaller peer;
    Line line;
    int farEnd = -1;
    int fds[4] = {-1, -1, -1, -1};
    ~LineUnderTest() {
        for (int fd : fds)
            if (fd >= 0) close(fd);
    }
    void send(const std::string& bytes) {
        if (line.kind == LineKind::Peer) {
            lineQueueInput(line, bytes);
            return;
        }
        ASSERT_EQ(write(farEnd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void hangUp() {
        if (line.kind == LineKind::Peer) {
            line.carrierGone = true;
            return;
        }
        close(farEnd);
        for (int& fd : fds)
            if (fd == farEnd) fd = -1;
    }
};

void openTelnet(LineUnderTest& t) {
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, t.fds), 0);
    t.farEnd = t.fds[1];
    LineOptions options;
    options.inheritedFd = t.fds[0];
    lineOpen(t.line, options);
    ASSERT_EQ(t.line.kind, LineKind::Telnet);
}

// A BBS's pipes on standard input and output, as "/FD" hands them over.
void openStream(LineUnderTest& t) {
    ASSERT_EQ(pipe(t.fds), 0);
    ASSERT_EQ(pipe(t.fds + 2), 0);
    t.farEnd = t.fds[1];
    t.line.kind = LineKind::Stream;
    t.line.inFd = t.fds[0];
    t.line.outFd = t.fds[3];
}

void openPeer(LineUnderTest& t) {
    lineOpenPeer(t.line, t.peer);
}

TEST(LineFuzz, EveryLineHandsOverEachByteWithoutWaiting) {
    struct Kind {
        const char* name;
        void (*open)(LineUnderTest&);
        bool telnet;
    };
    const Kind kinds[] = {{"telnet socket", openTelnet, true},
                          {"stream pipes", openStream, false},
                          {"peer in memory", openPeer, false}};
    FuzzBytes fuzz(20260315, kTelnetBytes);
    for (const Kind& kind : kinds) {
        LineUnderTest t;
        kind.open(t);
        TelnetState reference;
        for (int round = 0; round < 40; ++round) {
            const std::string what = std::string(kind.name) + " round " + std::to_string(round);
            const std::string bytes = fuzz.bytes(fuzz.below(12000));
            t.send(bytes);
            const std::string decoded = kind.telnet ? decode(reference, bytes) : bytes;
            // Of more than it holds (all arrive at once) a real line keeps some of the newest
            // bytes: all after the last Enter among them, and one whole line at most.
            const bool flood = kind.open != openPeer && decoded.size() > kLineReceiveLimit;
            std::string got;
            const auto start = std::chrono::steady_clock::now();
            while (lineDataWaiting(t.line)) {
                if (t.line.kind != LineKind::Peer) {
                    EXPECT_LE(t.line.received.size(), kLineReceiveLimit) << what;
                }
                got.push_back(static_cast<char>(lineReadChar(t.line)));
            }
            EXPECT_EQ(lineReadChar(t.line), 0) << what;
            EXPECT_LT(msSince(start), 1000) << what << ": waited";
            if (flood) {
                const std::string newest = decoded.substr(decoded.size() - kLineFloodKept);
                ASSERT_LE(got.size(), newest.size()) << what;
                ASSERT_EQ(got, newest.substr(newest.size() - got.size())) << what;
                EXPECT_GE(got.size(), newest.size() - (newest.rfind('\r') + 1)) << what;
                EXPECT_LE(std::count(got.begin(), got.end(), '\r'), 1) << what;
            } else {
                ASSERT_EQ(got, decoded) << what;
            }
            EXPECT_FALSE(lineCarrierLost(t.line)) << what;
        }
        t.send(fuzz.bytes(100));
        t.hangUp();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 200 && !lineCarrierLost(t.line); ++i) lineReadChar(t.line);
        EXPECT_TRUE(lineCarrierLost(t.line)) << kind.name;
        EXPECT_LT(msSince(start), 1000) << kind.name << ": waited after the hang-up";
    }
}

}  // namespace
