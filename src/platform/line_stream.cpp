// Reads never block: poll with no wait, then one read of what is there. The fds handed over
// by the BBS are shared with it, so their flags are left alone: sockets are read and written
// with MSG_DONTWAIT, other blocking fds only after poll said they are ready, in pieces small
// enough not to block (a terminal is reopened non-blocking at open, see line.cpp).
#include "platform/line_stream.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/line_telnet.h"

namespace {

// A pipe or terminal ready for writing takes at least this much without blocking.
constexpr size_t kSafeWriteChunk = 512;
// A read takes no more than the line keeps: a flood costs no memory beyond it, and one look
// still takes a megabyte in a few hundred reads.
constexpr size_t kReadChunk = kLineReceiveLimit;
// Read at one look at most, so a caller who never stops sending cannot hold the door in it.
constexpr size_t kReadPerLook = 1024 * 1024;
constexpr uint8_t kEnter = 13;

int64_t monotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

short pollNow(int fd, short events) {
    pollfd entry{fd, events, 0};
    int ready = poll(&entry, 1, 0);
    return ready > 0 ? entry.revents : 0;
}

// A telnet line is normally a socket, read without waiting whatever the fd's flags; a
// handle said to be telnet that is no socket is read like any other fd.
ssize_t readSome(Line& line, char* buffer, size_t size) {
    if (line.kind == LineKind::Telnet) {
        const ssize_t got = recv(line.inFd, buffer, size, MSG_DONTWAIT);
        if (got >= 0 || errno != ENOTSOCK) return got;
    }
    return read(line.inFd, buffer, size);
}

// How much one write may take without blocking on an fd that blocks, once poll has said it is
// writable: a pipe takes a page, a terminal at least one byte.
size_t blockingWriteLimit(const Line& line) {
    if (line.kind == LineKind::Telnet) return SIZE_MAX;  // MSG_DONTWAIT
    int flags = fcntl(line.outFd, F_GETFL);
    if (flags != -1 && (flags & O_NONBLOCK) != 0) return SIZE_MAX;
    return isatty(line.outFd) ? 1 : kSafeWriteChunk;
}

ssize_t writeSome(Line& line, const char* bytes, size_t size) {
    if (line.kind == LineKind::Telnet) {
        const ssize_t wrote = send(line.outFd, bytes, size, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (wrote >= 0 || errno != ENOTSOCK) return wrote;
    }
    return write(line.outFd, bytes, size);
}

bool mustWait(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

// Just past the last Enter in received[from, to), or `from` when there is none.
size_t afterLastEnter(const std::deque<uint8_t>& received, size_t from, size_t to) {
    while (to > from && received[to - 1] != kEnter) --to;
    return to;
}

// More waiting than anyone types ahead is a flood (a paste gone wrong, a broken client). Of it
// only the newest bytes stay, and of those only what follows the last Enter (the line typed
// when it stopped, or the key typed after it), and the last whole line before that when it is
// not the one before it again (an answer typed after a flood, not one more of a client
// repeating it). So the next key is answered at once, the memory stays bounded, and at most
// one answer the flood held is acted on: each could cost a throw, a screen or a notice's pause
// of seconds.
void keepAfterFlood(std::deque<uint8_t>& received) {
    const size_t newest = received.size() - std::min(received.size(), kLineFloodKept);
    size_t kept = afterLastEnter(received, newest, received.size());
    if (kept > newest) {
        const size_t lastLine = afterLastEnter(received, newest, kept - 1);
        const bool whole = lastLine > newest || newest == 0;
        const size_t lineBefore =
            lastLine > newest ? afterLastEnter(received, newest, lastLine - 1) : lastLine;
        const bool repeated = lineBefore < lastLine && (lineBefore > newest || newest == 0) &&
                              lastLine - lineBefore == kept - lastLine &&
                              std::equal(received.begin() + static_cast<std::ptrdiff_t>(lineBefore),
                                         received.begin() + static_cast<std::ptrdiff_t>(lastLine),
                                         received.begin() + static_cast<std::ptrdiff_t>(lastLine));
        if (whole && !repeated) kept = lastLine;
    }
    received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(kept));
}

// True when the bytes made the waiting ones a flood.
bool store(Line& line, const char* bytes, size_t size) {
    if (line.kind == LineKind::Telnet) {
        telnetDecode(line.telnet, std::string_view(bytes, size), line.received);
    } else {
        line.received.insert(line.received.end(), bytes, bytes + size);
    }
    if (line.received.size() <= kLineReceiveLimit) return false;
    keepAfterFlood(line.received);
    return true;
}

// One look: reads until the fd has nothing more or the look's bound; true when it found a
// flood.
bool readLook(Line& line) {
    char buffer[kReadChunk];
    bool flooded = false;
    for (size_t taken = 0; !line.carrierGone && taken < kReadPerLook;) {
        short events = pollNow(line.inFd, POLLIN);
        if ((events & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) break;
        ssize_t got = readSome(line, buffer, kReadChunk);
        if (got > 0) {
            flooded = store(line, buffer, static_cast<size_t>(got)) || flooded;
            taken += static_cast<size_t>(got);
            // A short read took all there was: no second poll to find that out.
            if (static_cast<size_t>(got) < kReadChunk) break;
        } else if (got == 0 || !mustWait(errno)) {
            line.carrierGone = true;  // end of file, EIO, reset
        } else {
            break;
        }
    }
    return flooded;
}

// Waits until the output fd takes bytes. False when the wait is over: the far end has not
// read for the stall limit, or a hang-up signal came.
bool waitWritable(Line& line, int64_t deadline) {
    for (;;) {
        if (lineHangUpSignalled(line)) return false;
        int64_t left = deadline - monotonicMs();
        if (left <= 0) return false;
        pollfd entry{line.outFd, POLLOUT, 0};
        int ready = poll(&entry, 1, static_cast<int>(std::min<int64_t>(left, 1000)));
        if (ready < 0 && errno != EINTR) return false;
        if (ready > 0) return (entry.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
    }
}

}  // namespace

bool lineHangUpSignalled(Line& line) {
    if (line.hangUpSignal != nullptr && *line.hangUpSignal != 0) line.carrierGone = true;
    return line.carrierGone;
}

void streamReadAvailable(Line& line) {
    // The reads after the flood's last trim, however few, are the flood's too.
    if (readLook(line)) keepAfterFlood(line.received);
}

void streamSend(Line& line, std::string_view bytes) {
    std::string encoded = line.kind == LineKind::Telnet ? telnetEncode(bytes) : std::string(bytes);
    size_t limit = blockingWriteLimit(line);
    size_t done = 0;
    int64_t deadline = monotonicMs() + line.sendStallLimitMs;
    while (done < encoded.size() && !line.carrierGone) {
        if (limit != SIZE_MAX && (pollNow(line.outFd, POLLOUT) & POLLOUT) == 0) {
            if (!waitWritable(line, deadline)) line.carrierGone = true;
            continue;
        }
        ssize_t wrote =
            writeSome(line, encoded.data() + done, std::min(encoded.size() - done, limit));
        if (wrote > 0) {
            done += static_cast<size_t>(wrote);
            deadline = monotonicMs() + line.sendStallLimitMs;
        } else if (wrote < 0 && !mustWait(errno)) {
            line.carrierGone = true;  // EPIPE, ECONNRESET, EIO, or a line that takes nothing
        } else if (!waitWritable(line, deadline)) {
            line.carrierGone = true;
        }
    }
}

bool streamPeerGone(Line& line) {
    const short events = pollNow(line.inFd, POLLIN);
    if ((events & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        line.carrierGone = true;
    } else if ((events & POLLIN) != 0) {
        streamReadAvailable(line);  // end of file shows only to a read
    }
    if (!line.carrierGone && line.outFd != line.inFd &&
        (pollNow(line.outFd, 0) & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        line.carrierGone = true;
    }
    return line.carrierGone;
}
