// The telnet decoder: a small state machine fed one byte at a time.
#include "platform/line_telnet.h"

namespace {

// The two ends of the option commands' range: commandByte takes 251 to 254 alike, each followed by
// one option byte.
constexpr uint8_t kIac = 255;
constexpr uint8_t kSb = 250;
constexpr uint8_t kSe = 240;
constexpr uint8_t kWill = 251;
constexpr uint8_t kDont = 254;
constexpr uint8_t kCr = 13;
constexpr uint8_t kLf = 10;

// A fresh TelnetState holds 0, so kData must stay 0 for decoding to begin in plain data.
enum TelnetDecoderState : int { kData = 0, kCommand, kOption, kSubnegotiation, kSubnegotiationIac };

// Appends a data byte unless it is the NUL or LF right after a CR: 13 10 65 gives 13 65, while 13
// 13 gives both.
void dataByte(TelnetState& state, uint8_t byte, std::deque<uint8_t>& out) {
    if (state.lastWasCr && (byte == 0 || byte == kLf)) {
        state.lastWasCr = false;
        return;
    }
    state.lastWasCr = byte == kCr;
    out.push_back(byte);
}

void commandByte(TelnetState& state, uint8_t byte, std::deque<uint8_t>& out) {
    if (byte == kIac) {
        // An escaped 255 is data too, so it ends a pending CR and an LF after it is kept.
        state.lastWasCr = false;
        out.push_back(kIac);
        state.state = kData;
    } else if (byte >= kWill && byte <= kDont) {
        state.state = kOption;
    } else if (byte == kSb) {
        state.subnegotiationLength = 0;
        state.state = kSubnegotiation;
    } else {
        state.state = kData;  // NOP, GA, AYT, a stray SE ...: a two-byte command
    }
}

void decodeByte(TelnetState& state, uint8_t byte, std::deque<uint8_t>& out) {
    switch (state.state) {
        case kCommand:
            commandByte(state, byte, out);
            return;
        case kOption:
            // The option byte is dropped, which completes a three-byte command such as 255 251 1.
            state.state = kData;
            return;
        case kSubnegotiation:
            if (byte == kIac) {
                state.state = kSubnegotiationIac;
            } else if (++state.subnegotiationLength > kTelnetMaxSubnegotiation) {
                // Bytes other than 255 are counted; the one that passes the limit, the 1025th, is
                // still dropped and the next is read as data.
                state.state = kData;
            }
            return;
        case kSubnegotiationIac:
            if (byte == kIac) {
                state.state = kSubnegotiation;  // an escaped 255 inside the subnegotiation
            } else if (byte == kSe) {
                state.state = kData;
            } else {
                // commandByte may go on to data, to an option or to a new subnegotiation, whose
                // count starts again at 0.
                commandByte(state, byte, out);  // unterminated: take it as the next command
            }
            return;
        default:
            if (byte == kIac) {
                state.state = kCommand;
            } else {
                dataByte(state, byte, out);
            }
            return;
    }
}

}  // namespace

void telnetDecode(TelnetState& state, std::string_view bytes, std::deque<uint8_t>& out) {
    for (char ch : bytes) decodeByte(state, static_cast<uint8_t>(ch), out);
}

std::string telnetEncode(std::string_view data) {
    std::string encoded;
    encoded.reserve(data.size());
    for (char ch : data) {
        encoded.push_back(ch);
        // Where char is signed, 255 reads as -1 and would not match kIac without the cast.
        if (static_cast<uint8_t>(ch) == kIac) encoded.push_back(ch);
    }
    return encoded;
}
