// The telnet decoder and encoder: what reaches the door of what the client sends.
#include "platform/line_telnet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One TelnetState serves all the pieces, so a command cut off at the end of one read is finished
// by the next. Output collects in a single queue and is compared only after the last piece.
std::string decodeAll(const std::vector<std::string>& pieces) {
    TelnetState state;
    std::deque<uint8_t> out;
    for (const std::string& piece : pieces) telnetDecode(state, piece, out);
    return std::string(out.begin(), out.end());
}

struct DecodeCase {
    const char* name;
    std::vector<std::string> pieces;  // as they arrive, split where a read may split them
    std::string expected;
};

TEST(TelnetDecode, TakesCommandsOutOfTheData) {
    // A hex escape takes in as many hex digits as follow it, so "\xffb" would not be 255 and then
    // b. Keeping the byte in a string of its own, and cutting literals before such letters, avoids
    // that.
    const std::string iac = "\xff";
    const std::vector<DecodeCase> cases = {
        {"plain text", {"hello\r"}, "hello\r"},
        {"IAC IAC is one 255",
         {"a" + iac + iac + "b"},
         "a\xff"
         "b"},
        {"negotiation dropped",
         {iac + "\xfb\x01" + iac + "\xfd\x03" + "x" + iac + "\xfc\x22" + iac + "\xfe\x18"},
         "x"},
        {"two-byte commands dropped", {"a" + iac + "\xf1" + iac + "\xf9" + "b"}, "ab"},
        {"subnegotiation dropped",
         {"a" + iac + std::string("\xfa\x18\x00VT100", 8) + iac + "\xf0" + "b"},
         "ab"},
        {"255 inside a subnegotiation",
         {iac + "\xfa\x1f" + iac + iac + "\x50" + iac + "\xf0" + "z"},
         "z"},
        {"split across reads",
         {"a" + iac, "\xfb",
          "\x01"
          "b" +
              iac,
          iac + "c"},
         "ab\xff"
         "c"},
        {"CR NUL is one CR", {"x\r", std::string(1, '\0') + "y"}, "x\ry"},
        {"CR LF is one CR", {"x\r\ny\r", "\n"}, "x\ry\r"},
        {"lone LF kept", {"\n\n"}, "\n\n"},
        {"CR CR LF gives two CRs", {"\r\r\n"}, "\r\r"},
        {"unterminated subnegotiation ends at the next command",
         {iac + "\xfa\x18" + "abc" + iac + "\xfb\x01" + "d"},
         "d"},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(decodeAll(c.pieces), c.expected) << c.name;
    }
}

TEST(TelnetDecode, SubnegotiationWithoutEndGivesTheLineBack) {
    // The swallowed part is the option byte 0x18 and exactly kTelnetMaxSubnegotiation of the q's.
    // The 10 beyond the limit and the CR come out as data.
    std::string input = "\xff\xfa\x18" + std::string(kTelnetMaxSubnegotiation + 10, 'q') + "\r";
    std::string out = decodeAll({input});
    // The door hears the caller again soon after the limit instead of never.
    EXPECT_EQ(out, std::string(10, 'q') + "\r");
}

TEST(TelnetEncode, DoublesEvery255) {
    EXPECT_EQ(telnetEncode("ab"), "ab");
    EXPECT_EQ(telnetEncode("\xff"), "\xff\xff");
    // The explicit lengths keep the NUL, at which a plain C string would end. Two of the 5 bytes
    // are 255 and double, which gives 7; the NUL passes unchanged.
    EXPECT_EQ(telnetEncode(std::string("a\xff\xff\0b", 5)), std::string("a\xff\xff\xff\xff\0b", 7));
}

}  // namespace
