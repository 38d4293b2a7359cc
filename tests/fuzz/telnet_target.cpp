// The telnet decoder over any bytes a client sends, split anywhere (the first byte picks the
// split). The caller's data comes out the same however the bytes arrive, never more bytes
// than went in, a subnegotiation is waited through only so long, and data the door would
// send comes back as itself.
#include <deque>
#include <string>

#include "fuzz/fuzz_target.h"
#include "platform/line_telnet.h"

namespace {

std::string decodeInPieces(std::string_view wire, size_t split) {
    TelnetState state;
    std::deque<uint8_t> out;
    telnetDecode(state, wire.substr(0, split), out);
    telnetDecode(state, wire.substr(split), out);
    return std::string(out.begin(), out.end());
}

}  // namespace

void fuzzTelnet(std::string_view input) {
    const auto [split, wire] = fuzzChoose(input, 256);
    const std::string whole = decodeInPieces(wire, wire.size());
    fuzzExpect(whole.size() <= wire.size(), "more data out than bytes in");
    fuzzExpect(decodeInPieces(wire, split % (wire.size() + 1)) == whole,
               "the data depends on how the bytes arrived");

    // Whatever was left open, plain typing gets through after the subnegotiation limit.
    const size_t typed = 2 * kTelnetMaxSubnegotiation;
    const std::string deafened = decodeInPieces(std::string(wire) + std::string(typed, 'a'), 0);
    fuzzExpect(deafened.size() >= whole.size() + typed - kTelnetMaxSubnegotiation - 3,
               "the caller's typing lost in an endless subnegotiation");

    std::string data(wire);
    std::erase(data, '\r');  // CR is CR NUL on the wire; the door sends its own CRs that way
    fuzzExpect(decodeInPieces(telnetEncode(data), data.size()) == data,
               "data sent by the door does not decode as itself");
}
