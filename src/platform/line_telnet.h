// Telnet on the caller's line: commands and option negotiation taken out of the input, the
// 255 byte doubled on output. The BBS has negotiated the session already, so the door answers
// nothing and drops what the client sends.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

// Where the decoder stands between two reads: a command or subnegotiation may span them.
struct TelnetState {
    int state = 0;  // decoder state for IAC / SB sequences
    bool lastWasCr = false;
    int subnegotiationLength = 0;  // bytes inside IAC SB ... so far (bounded)
};

// The longest subnegotiation we wait through before taking the bytes as data again, so a
// client that never sends IAC SE cannot leave the door deaf.
inline constexpr int kTelnetMaxSubnegotiation = 1024;

// Decodes bytes received from the socket, appending the caller's data bytes to `out`.
// CR NUL and CR LF give one CR; IAC IAC gives one 255.
void telnetDecode(TelnetState& state, std::string_view bytes, std::deque<uint8_t>& out);
// The bytes to send for `data`: every 255 doubled.
std::string telnetEncode(std::string_view data);
