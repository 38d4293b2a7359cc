// The caller's line: the serial driver interface the door talks to.
//
// Backends, chosen at open:
//   Stream   - an inherited fd pair (pipe or pseudo-terminal) handed over by the BBS ("/FD");
//   Telnet   - a socket: IAC sequences removed from input, 255 doubled on output;
//   Serial   - a serial device opened raw, speed kept, handshake set, carrier = DCD;
//   Peer     - no device: the far end is a LinePeer in the program's own memory.
// Port 0 (local) opens nothing and every operation is a no-op.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/line_state.h"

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

// A line to a far end in memory.
void lineOpenPeer(Line& line, LinePeer& peer);
// Bytes to be read after those already waiting (a peer's answer; what the door looked at
// ahead and gives back).
void lineQueueInput(Line& line, std::string_view bytes);
