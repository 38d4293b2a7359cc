// The byte stream under every real line (pipe, pseudo-terminal, socket, serial device):
// reading what is there without waiting, sending everything with a bounded wait, and seeing
// the far end hang up.
#pragma once

#include <string_view>

#include "platform/line_state.h"

// Received bytes kept in memory at most: more waiting is a flood, of which only the newest
// kLineFloodKept bytes are kept, and of those only the line after the last Enter and the
// last whole line, when it is not a repeat of the one before.
inline constexpr size_t kLineReceiveLimit = 4096;
inline constexpr size_t kLineFloodKept = 256;

// Reads (and for telnet decodes) what the input fd has now, in reads no larger than the line
// keeps, up to a bound per call. End of file, EIO or a reset marks the carrier gone.
void streamReadAvailable(Line& line);
// Sends all of `bytes` as they go on the wire. The far end gone (EPIPE, ECONNRESET, EIO) or
// not reading for sendStallLimitMs marks the carrier gone; a hang-up signal stops the wait.
void streamSend(Line& line, std::string_view bytes);
// The far end has hung up: POLLHUP / POLLERR on either fd, or end of file on the input.
bool streamPeerGone(Line& line);
// True when the hang-up signal has come; marks the carrier gone.
bool lineHangUpSignalled(Line& line);
