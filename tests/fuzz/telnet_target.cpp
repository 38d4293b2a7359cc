// The telnet decoder over any bytes a client sends, in pieces as reads may split them (the
// first byte picks the piece size). The caller's data comes out the same however the bytes
// arrive, never more bytes than went in; whatever came before, the caller's typing is heard
// again after at most one subnegotiation's limit; and data the door sends decodes as itself.
#include <deque>
#include <string>

#include "fuzz/fuzz_target.h"
#include "platform/line_telnet.h"

namespace {

std::string decode(TelnetState& state, std::string_view wire) {
    std::deque<uint8_t> out;
    telnetDecode(state, wire, out);
    return std::string(out.begin(), out.end());
}

}  // namespace

void fuzzTelnet(std::string_view input) {
    const auto [pieceChoice, wire] = fuzzChoose(input, 16);
    TelnetState whole;
    const std::string once = decode(whole, wire);
    fuzzExpect(once.size() <= wire.size(), "more data out than bytes in");

    TelnetState pieces;
    std::string split;
    for (size_t at = 0; at < wire.size(); at += pieceChoice + 1)
        split += decode(pieces, wire.substr(at, pieceChoice + 1));
    fuzzExpect(split == once, "the data depends on how the bytes arrived");

    const std::string typed = std::string(kTelnetMaxSubnegotiation + 2, 'x') + "hello\r";
    fuzzExpect(decode(whole, typed).ends_with("hello\r"), "the caller's typing is not heard");

    std::string data(wire);
    std::erase(data, '\r');  // the door's own CRs go out as CR NUL
    TelnetState fresh;
    fuzzExpect(decode(fresh, telnetEncode(data)) == data,
               "data sent by the door does not decode as itself");
}
