/*
 * Connects the door's line as one of three kinds and holds the far end, so the same test body can
 * run against each. Typing and receiving branch on the kind: the scripted line uses the harness's
 * input queue and its record of sent bytes, the other two use real descriptors within this
 * process. A separate model turns received bytes into the lines a plain terminal would show.
 */
#include "support/caller_terminal.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include "door/door.h"
#include "platform/line.h"
#include "support/fd_reading.h"

CallerTerminal::CallerTerminal(Harness& h, LineUnderTest kind) : h_(h), kind_(kind) {
    Line& line = h.door.line;
    if (kind == LineUnderTest::Stream) {
        int in[2], out[2];
        EXPECT_EQ(pipe(in), 0);
        EXPECT_EQ(pipe(out), 0);
        line.kind = LineKind::Stream;
        line.inFd = in[0];
        line.outFd = out[1];
        callerWrites_ = in[1];
        callerReads_ = out[0];
        // A pipe runs one way, so each direction has its own, and all four ends are closed by the
        // destructor.
        fds_ = {in[0], in[1], out[0], out[1]};
    } else if (kind == LineUnderTest::Telnet) {
        int pair[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
        LineOptions options;
        options.inheritedFd = pair[0];
        lineOpen(line, options);
        EXPECT_EQ(line.kind, LineKind::Telnet);
        callerWrites_ = callerReads_ = pair[1];
        fds_ = {pair[0], pair[1]};
    }
}

CallerTerminal::~CallerTerminal() {
    // Puts the line back on the scripted caller first, so it is not left on descriptors that are
    // about to close.
    lineOpenPeer(h_.door.line, h_.caller);
    for (int fd : fds_) close(fd);
}

void CallerTerminal::type(const std::string& bytes) {
    if (kind_ == LineUnderTest::Scripted) {
        lineQueueInput(h_.door.line, bytes);
    } else {
        ASSERT_EQ(write(callerWrites_, bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
    }
}

std::string CallerTerminal::received() {
    if (kind_ == LineUnderTest::Scripted) {
        std::string sent;
        // The swap empties the record, so the next call returns later bytes only.
        sent.swap(h_.caller.sent);
        return sent;
    }
    std::string got = readAvailable(callerReads_, 0);
    // The search goes on after the 255 that was kept, so four in a row become two, not one.
    if (kind_ == LineUnderTest::Telnet)
        for (size_t at = got.find("\xff\xff"); at != std::string::npos;
             at = got.find("\xff\xff", at + 1))
            got.erase(at, 1);
    return got;
}

const char* nameOf(LineUnderTest kind) {
    switch (kind) {
        case LineUnderTest::Scripted:
            return "scripted";
        case LineUnderTest::Stream:
            return "stream";
        case LineUnderTest::Telnet:
            return "telnet";
    }
    return "";
}

std::vector<std::string> dumbTerminalLines(const std::string& bytes) {
    std::vector<std::string> lines(1);
    size_t column = 0;
    for (char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte == '\r') {
            column = 0;
        } else if (byte == '\n') {
            // The column stays as it is: "AB", LF, "C" gives "AB" and "  C", the gap filled by the
            // resize below.
            lines.emplace_back();
        } else if (byte == '\b') {
            if (column > 0) --column;
        } else if (byte == '\f') {
            lines.assign(1, "");
            column = 0;
        } else if (byte == '\a' || byte == '\0') {
            // a bell rings, a NUL shows nothing
        } else if (byte < 32 || byte == 127) {
            ADD_FAILURE() << "control byte " << int{byte} << " sent to a plain caller";
        } else {
            std::string& line = lines.back();
            if (line.size() <= column) line.resize(column + 1, ' ');
            line[column++] = ch;
        }
    }
    // On a blank line the search gives npos, and npos + 1 wraps to 0, so the whole line is cut.
    for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
    return lines;
}
