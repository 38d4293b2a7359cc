// The caller's line. Real lines are fds (line_stream.cpp), a socket speaks telnet
// (line_telnet.cpp), a terminal is set raw (line_serial.cpp); a peer line hands everything
// to its far end in memory.
#include "platform/line.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/line_serial.h"
#include "platform/line_stream.h"
#include "platform/runtime_error.h"

namespace {

bool onFds(const Line& line) {
    return line.kind == LineKind::Stream || line.kind == LineKind::Telnet ||
           line.kind == LineKind::Serial;
}

// The error for the caller to throw; the line keeps why, for the sysop.
RuntimeError openFailed(Line& line, const std::string& why, int number,
                        const LineOptions& options) {
    line.openFailure = why;
    return {number, options.errorLocation, why};
}

// A terminal handed over by the BBS gets a file description of its own, opened
// non-blocking, so the BBS's description keeps its flags and no write can block. When the
// name cannot be opened the handed-over fd is used as it is.
void useOwnTerminalDescription(Line& line) {
    const char* name = ttyname(line.inFd);
    if (name == nullptr) return;
    int fd = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    line.inFd = fd;
    line.outFd = fd;
    line.ownsFds = true;
}

void openInherited(Line& line, int inFd, int outFd, const LineOptions& options,
                   const std::string& what) {
    if (!lineFdsUsable(inFd, outFd)) {
        throw openFailed(line, "cannot use " + what + ": " + std::strerror(EBADF),
                         kErrDeviceUnavailable, options);
    }
    line.inFd = inFd;
    line.outFd = outFd;
    const bool terminal = isatty(inFd) != 0;
    if (lineIsSocket(inFd) || options.telnet) {
        line.kind = LineKind::Telnet;
    } else if (terminal) {
        // A terminal from standard input is the BBS's stream; a handle is a serial line.
        line.kind = options.fromStdio ? LineKind::Stream : LineKind::Serial;
    } else {
        line.kind = LineKind::Stream;
    }
    if (!terminal) return;
    useOwnTerminalDescription(line);
    if (!serialSetRawModes(line.savedModes, line.inFd, options.handshake)) {
        std::string why = "cannot set up " + what + ": " + std::strerror(errno);
        lineClose(line);
        throw openFailed(line, why, kErrDeviceIoError, options);
    }
    if (line.kind == LineKind::Serial) serialRaiseModemLines(line.inFd);
}

void openDevice(Line& line, const LineOptions& options) {
    std::string path = options.devicePath.empty() ? "/dev/ttyS" + std::to_string(options.port - 1)
                                                  : options.devicePath;
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        throw openFailed(line, "cannot open " + path + ": " + std::strerror(errno),
                         kErrDeviceUnavailable, options);
    }
    if (!isatty(fd)) {
        close(fd);
        throw openFailed(line, "cannot open " + path + ": not a serial device",
                         kErrDeviceUnavailable, options);
    }
    line.kind = LineKind::Serial;
    line.inFd = fd;
    line.outFd = fd;
    line.ownsFds = true;
    if (!serialSetRawModes(line.savedModes, fd, options.handshake)) {
        std::string why = "cannot set up " + path + ": " + std::strerror(errno);
        lineClose(line);
        throw openFailed(line, why, kErrDeviceIoError, options);
    }
    serialRaiseModemLines(fd);
}

}  // namespace

bool lineIsSocket(int fd) {
    struct stat info {};
    return fd >= 0 && fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode);
}

bool lineFdsUsable(int inFd, int outFd) {
    int inFlags = fcntl(inFd, F_GETFL);
    int outFlags = fcntl(outFd, F_GETFL);
    if (inFlags == -1 || outFlags == -1) return false;
    return (inFlags & O_ACCMODE) != O_WRONLY && (outFlags & O_ACCMODE) != O_RDONLY;
}

void lineOpen(Line& line, const LineOptions& options) {
    lineClose(line);
    line.openFailure.clear();
    line.carrierGone = false;
    line.received.clear();
    line.telnet = {};
    line.handshake = options.handshake;
    if (options.fromStdio) {
        openInherited(line, STDIN_FILENO, STDOUT_FILENO, options, "standard input and output");
    } else if (options.inheritedFd >= 0) {
        openInherited(line, options.inheritedFd, options.inheritedFd, options,
                      "handle " + std::to_string(options.inheritedFd));
    } else if (options.port > 0) {
        openDevice(line, options);
    }
}

void lineOpenPeer(Line& line, LinePeer& peer) {
    lineClose(line);
    line.kind = LineKind::Peer;
    line.peer = &peer;
    line.carrierGone = false;
    line.received.clear();
    line.telnet = {};
}

void lineQueueInput(Line& line, std::string_view bytes) {
    line.received.insert(line.received.end(), bytes.begin(), bytes.end());
}

void lineClose(Line& line) {
    if (onFds(line)) {
        serialRestoreModes(line.savedModes, line.inFd);
        if (line.ownsFds) {
            close(line.inFd);
            if (line.outFd != line.inFd) close(line.outFd);
        }
    }
    line.kind = LineKind::None;
    line.peer = nullptr;
    line.inFd = -1;
    line.outFd = -1;
    line.ownsFds = false;
    line.savedModes.saved = false;
}

void lineFlushInput(Line& line) {
    // One look: a caller who never stops sending cannot hold the door in it.
    if (onFds(line)) streamReadAvailable(line);
    line.received.clear();
}

bool lineDataWaiting(Line& line) {
    if (line.received.empty() && onFds(line)) streamReadAvailable(line);
    return !line.received.empty();
}

uint8_t lineReadChar(Line& line) {
    if (!lineDataWaiting(line)) return 0;
    uint8_t byte = line.received.front();
    line.received.pop_front();
    return byte;
}

void lineSendString(Line& line, std::string_view bytes) {
    if (line.kind == LineKind::Peer) {
        line.peer->receive(line, bytes);
    } else if (onFds(line) && !lineHangUpSignalled(line)) {
        streamSend(line, bytes);
    }
}

bool lineCarrierLost(Line& line) {
    // The BBS's hang-up signals end a call on every kind of line, none (a local run) included.
    if (lineHangUpSignalled(line)) return true;
    if (line.kind == LineKind::None || !onFds(line)) return line.carrierGone;
    if (line.kind == LineKind::Serial && serialCarrier(line.inFd) == 0) line.carrierGone = true;
    return line.carrierGone || streamPeerGone(line);
}

int linePollFd(const Line& line) {
    return onFds(line) && !line.carrierGone ? line.inFd : -1;
}

bool lineHangUpWakesPoll(const Line& line) {
    if (!onFds(line)) return true;  // nothing to look at: no far end, or one in memory
    if (line.kind == LineKind::Serial) return false;
    if (line.outFd == line.inFd) return true;
    // Standard input and output on one socket are two fds of the same open file.
    struct stat in {};
    struct stat out {};
    return fstat(line.inFd, &in) == 0 && fstat(line.outFd, &out) == 0 && in.st_dev == out.st_dev &&
           in.st_ino == out.st_ino;
}

void lineReadAvailable(Line& line) {
    if (onFds(line)) streamReadAvailable(line);
}

bool lineRefresh(Line& line) {
    if (!onFds(line)) return !line.carrierGone;
    if (!lineFdsUsable(line.inFd, line.outFd)) {
        line.carrierGone = true;
        return false;
    }
    if (line.savedModes.saved) {
        serialSetRawModes(line.savedModes, line.inFd, line.handshake);
        if (line.kind == LineKind::Serial) serialRaiseModemLines(line.inFd);
    }
    return !line.carrierGone;
}
