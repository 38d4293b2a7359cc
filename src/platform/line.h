// The caller's line: the serial driver interface the door talks to.
//
// Backends, chosen at open:
//   Stream   - an inherited fd pair (pipe or pseudo-terminal) handed over by the BBS ("/FD");
//   Telnet   - a socket: IAC sequences removed from input, 255 doubled on output;
//   Serial   - a serial device opened raw, speed kept, handshake set, carrier = DCD;
//   Scripted - tests: input from a queue, output collected, carrier set by the test.
// Port 0 (local) opens nothing and every operation is a no-op.
#pragma once

#include <termios.h>

#include <csignal>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

enum class LineKind { None, Stream, Telnet, Serial, Scripted };

struct TelnetState {
    int state = 0;  // decoder state for IAC / SB sequences
    bool lastWasCr = false;
    int subnegotiationLength = 0;  // bytes inside IAC SB ... so far (bounded)
};

struct Line {
    LineKind kind = LineKind::None;
    int inFd = -1;
    int outFd = -1;
    bool ownsFds = false;          // opened by us (serial device), closed by lineClose
    bool carrierGone = false;      // sticky once the far end is gone
    std::deque<uint8_t> received;  // decoded bytes not yet read
    TelnetState telnet;
    // Terminal modes: the ones found at open, put back at close (a tty we set raw).
    bool restoreModes = false;
    struct termios savedModes {};
    int handshake = 0;
    // Set by the program's hang-up signal handler; seen as carrier loss.
    const volatile std::sig_atomic_t* hangUpSignal = nullptr;
    // A send that makes no progress this long (the far end stopped reading) is carrier loss.
    int sendStallLimitMs = 60000;
    std::string openFailure;  // why the last lineOpen failed, for the sysop
    // Scripted backend.
    std::string sent;                   // everything sent, in order
    std::function<void(Line&)> onIdle;  // called when the program waits with nothing queued
    std::function<void(Line&, std::string_view)> onSend;  // sees every send (caller screen)
};

struct LineOptions {
    int port = 0;            // 1-based COM port; 0 = local
    int handshake = 3;       // 1 XON/XOFF, 2 RTS/CTS, 3 both
    bool fromStdio = false;  // "/FD": standard input and output are the line
    int inheritedFd = -1;    // a handle given by the drop file (socket or device)
    bool telnet = false;     // force telnet decoding on inheritedFd
    std::string devicePath;  // serial device (default /dev/ttyS(port-1))
    int errorLocation = 0;   // location of the RuntimeError when the line cannot be opened
};

void lineOpen(Line& line, const LineOptions& options);
void lineClose(Line& line);
void lineFlushInput(Line& line);
bool lineDataWaiting(Line& line);
// Next byte, or 0 when none waits. Never blocks.
uint8_t lineReadChar(Line& line);
void lineSendString(Line& line, std::string_view bytes);
bool lineCarrierLost(Line& line);
// fd to poll for input, or -1.
int linePollFd(const Line& line);
// True when a poll on linePollFd wakes by itself when the far end goes. A serial line's
// carrier and the far end of an output apart from the input show only when looked at.
bool lineHangUpWakesPoll(const Line& line);
// Reads what the fd has (after poll said so) into `received`.
void lineReadAvailable(Line& line);
// The port refresh: the fds still valid, a serial line's modes and DTR/RTS set again. Never
// closes anything (closing a serial device drops DTR and ends the call). False when the line
// is gone.
bool lineRefresh(Line& line);
// Both fds open, the first readable and the second writable.
bool lineFdsUsable(int inFd, int outFd);
// An open socket: a line that speaks telnet.
bool lineIsSocket(int fd);

// Scripted backend for tests.
void lineOpenScripted(Line& line);
// Bytes to be read after those already waiting (a test's script; what the door looked at
// ahead and gives back).
void lineQueueInput(Line& line, std::string_view bytes);
