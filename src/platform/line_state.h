// The caller's line as a record: what the door opened, what it has received and whether the
// far end is still there. The operations on it are in line.h; the backends under them
// (line_stream, line_serial, line_telnet) work on this record and know nothing of each other.
#pragma once

#include <csignal>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/line_serial.h"
#include "platform/line_telnet.h"

enum class LineKind { None, Stream, Telnet, Serial, Peer };

class LinePeer;

struct Line {
    LineKind kind = LineKind::None;
    int inFd = -1;
    int outFd = -1;
    bool ownsFds = false;          // opened by us (serial device), closed by lineClose
    bool carrierGone = false;      // sticky once the far end is gone
    std::deque<uint8_t> received;  // decoded bytes not yet read
    TelnetState telnet;
    SavedTerminalModes savedModes;  // a terminal we set raw: put back at close
    int handshake = 0;
    // Set by the program's hang-up signal handler; seen as carrier loss.
    const volatile std::sig_atomic_t* hangUpSignal = nullptr;
    // A send that makes no progress this long (the far end stopped reading) is carrier loss.
    int sendStallLimitMs = 60000;
    std::string openFailure;   // why the last lineOpen failed, for the sysop
    LinePeer* peer = nullptr;  // the far end of a Peer line
};

// The far end of a line that is no device. What the door sends is handed to it as it is sent;
// it answers by queueing bytes (lineQueueInput) and hangs up by setting carrierGone. It has no
// fd, so no poll wakes for it: the door's clock gives it its turn while the door waits.
class LinePeer {
  public:
    virtual ~LinePeer() = default;
    virtual void receive(Line& line, std::string_view bytes) = 0;
};
