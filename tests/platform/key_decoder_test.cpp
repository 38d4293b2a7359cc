/*
 * Two tables check how the bytes at the front of an input buffer become one key. The first holds
 * what a terminal sends, with escape sequences; the second holds plain bytes from a pipe. Both
 * decoders take the buffer and a settled flag, and answer with a status, a key and the number of
 * bytes it used up. The same input can differ between them: ESC [ A is one three-byte key from a
 * terminal, but from a pipe it is an ESC of one byte with the rest left for later calls.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a two-byte key, NUL then the scan code, so pc('H') has size 2. The braces make a string
// of exactly these characters; a C string starting with NUL would come out empty.
std::string pc(char scan) {
    return std::string{'\0', scan};
}

// One row: the buffer and flag passed in, then the three fields expected back.
struct KeyCase {
    std::string bytes;
    // False means more bytes may still follow, true that none are expected. It decides unfinished
    // input: ESC [ 1 is Incomplete with length 0 while false, and Dropped with length 3 once true.
    bool settled;
    KeyStatus status;
    std::string key;
    // How many bytes to take off the front, for dropped input as well as for keys. ESC [ A b gives
    // 3, which leaves "b" for the next call; Incomplete and Empty give 0, so nothing is lost.
    size_t length;
};

TEST(TerminalKeys, SequencesBecomePcKeys) {
    // The 0x9b rows split their literals because a hex escape swallows every hex digit after it,
    // so "\x9b" joined to "15~" would be a different, oversized character. The single NUL is built
    // with a count, since a literal would end at it and become the empty row.
    const KeyCase cases[] = {
        {"a", false, KeyStatus::Key, "a", 1},
        {"\r", false, KeyStatus::Key, "\r", 1},
        {"\n", false, KeyStatus::Key, "\r", 1},
        {"\x7f", false, KeyStatus::Key, "\b", 1},
        {"\b", false, KeyStatus::Key, "\b", 1},
        {"\x1b[A", false, KeyStatus::Key, pc('H'), 3},
        {"\x1b[B", false, KeyStatus::Key, pc('P'), 3},
        {"\x1b[C", false, KeyStatus::Key, pc('M'), 3},
        {"\x1b[D", false, KeyStatus::Key, pc('K'), 3},
        {"\x1bOA", false, KeyStatus::Key, pc('H'), 3},
        {"\x1bOD", false, KeyStatus::Key, pc('K'), 3},
        {"\x1b[1;5A", false, KeyStatus::Key, pc('H'), 6},
        {"\x1b[H", false, KeyStatus::Key, pc('G'), 3},
        {"\x1b[1~", false, KeyStatus::Key, pc('G'), 4},
        {"\x1bOH", false, KeyStatus::Key, pc('G'), 3},
        {"\x1bOR", false, KeyStatus::Key, pc('='), 3},
        {"\x1bOS", false, KeyStatus::Key, pc('>'), 3},
        {"\x1b[13~", false, KeyStatus::Key, pc('='), 5},
        {"\x1b[14~", false, KeyStatus::Key, pc('>'), 5},
        {"\x1b[15~", false, KeyStatus::Key, pc('?'), 5},
        {"\x1b[17~", false, KeyStatus::Key, pc('@'), 5},
        {"\x1b[18~", false, KeyStatus::Key, pc('A'), 5},
        {"\x1b[19~", false, KeyStatus::Key, pc('B'), 5},
        {"\x1b[20~", false, KeyStatus::Key, pc('C'), 5},
        {"\x1b[21~", false, KeyStatus::Key, pc('D'), 5},
        {"\x1b[21;2~", false, KeyStatus::Key, pc('D'), 7},
        {"\x1b[[C", false, KeyStatus::Key, pc('='), 4},
        {"\x1bx", false, KeyStatus::Key, pc('-'), 2},
        {"\x1bX", false, KeyStatus::Key, pc('-'), 2},
        {"\x1bn", false, KeyStatus::Key, pc('1'), 2},
        {"\x1bN", false, KeyStatus::Key, pc('1'), 2},
        // Keys come one at a time out of a buffer holding several.
        {"\x1b[Ab", false, KeyStatus::Key, pc('H'), 3},
        {"\x1b\x1b[A", false, KeyStatus::Key, "\x1b", 1},
        // A lone ESC waits for what may follow, then is the ESC key.
        {"\x1b", false, KeyStatus::Incomplete, "", 0},
        {"\x1b", true, KeyStatus::Key, "\x1b", 1},
        {"\x1b[", false, KeyStatus::Incomplete, "", 0},
        {"\x1b[1", true, KeyStatus::Dropped, "", 3},
        {"\x1bO", false, KeyStatus::Incomplete, "", 0},
        // What the door has no use for is swallowed whole.
        {"\x1b[99~x", false, KeyStatus::Dropped, "", 5},
        {"\x1b[Z", false, KeyStatus::Dropped, "", 3},
        {"\x1bq", false, KeyStatus::Dropped, "", 2},
        // However long, a sequence is waited for to its final byte and swallowed whole.
        {"\x1b[" + std::string(40, '1'), false, KeyStatus::Incomplete, "", 0},
        {"\x1b[" + std::string(40, '1'), true, KeyStatus::Dropped, "", 42},
        {"\x1b[999999999999999999~x", false, KeyStatus::Dropped, "", 21},
        {"\x1b[" + std::string(400, ';') + "15~", false, KeyStatus::Dropped, "", 405},
        {"\x1b(B", false, KeyStatus::Dropped, "", 3},
        {"\x1b(", false, KeyStatus::Incomplete, "", 0},
        // 8-bit CSI and SS3 are the same keys; SS3 may carry a modifier (old xterm).
        {"\x9b"
         "15~",
         false, KeyStatus::Key, pc('?'), 4},
        {"\x9b"
         "A",
         false, KeyStatus::Key, pc('H'), 2},
        {"\x8fP", false, KeyStatus::Key, pc(';'), 2},
        {"\x8ft", false, KeyStatus::Dropped, "", 2},
        {"\x1bO2P", false, KeyStatus::Key, pc(';'), 4},
        {"\x1b[[A", false, KeyStatus::Key, pc(';'), 4},
        {"\x1b[[E", false, KeyStatus::Key, pc('?'), 4},
        {"\xc3\xa9z", false, KeyStatus::Dropped, "", 2},
        {"\xe2\x94\x80", false, KeyStatus::Dropped, "", 3},
        {"\xe2\x94", false, KeyStatus::Incomplete, "", 0},
        {"\xe2\x94", true, KeyStatus::Dropped, "", 2},
        {"\x80", false, KeyStatus::Dropped, "", 1},
        {std::string(1, '\0'), false, KeyStatus::Dropped, "", 1},
        {"", false, KeyStatus::Empty, "", 0},
    };
    // EXPECT lets a failing row report all three fields and the later rows still run.
    // PrintToString keeps control bytes readable in the message.
    for (const KeyCase& c : cases) {
        const DecodedKey decoded = decodeTerminalKey(c.bytes, c.settled);
        EXPECT_EQ(decoded.status, c.status) << testing::PrintToString(c.bytes);
        EXPECT_EQ(decoded.key, c.key) << testing::PrintToString(c.bytes);
        EXPECT_EQ(decoded.length, c.length) << testing::PrintToString(c.bytes);
    }
}

// Here CR LF is one Enter of two bytes, and a NUL opens a scan code pair. A NUL alone therefore
// waits for its second byte and is dropped only once settled, whereas the terminal table drops it
// at once.
TEST(PlainKeys, BytesFromAPipe) {
    const KeyCase cases[] = {
        {"2", false, KeyStatus::Key, "2", 1},
        {"\r\n", false, KeyStatus::Key, "\r", 2},
        {"\n", false, KeyStatus::Key, "\r", 1},
        {"\r", false, KeyStatus::Key, "\r", 1},
        {"\x7f", false, KeyStatus::Key, "\b", 1},
        {"\x1b[A", false, KeyStatus::Key, "\x1b", 1},
        {std::string("\0H", 2), false, KeyStatus::Key, pc('H'), 2},
        {std::string(1, '\0'), false, KeyStatus::Incomplete, "", 0},
        {std::string(1, '\0'), true, KeyStatus::Dropped, "", 1},
    };
    for (const KeyCase& c : cases) {
        const DecodedKey decoded = decodePlainKey(c.bytes, c.settled);
        EXPECT_EQ(decoded.status, c.status) << testing::PrintToString(c.bytes);
        EXPECT_EQ(decoded.key, c.key) << testing::PrintToString(c.bytes);
        EXPECT_EQ(decoded.length, c.length) << testing::PrintToString(c.bytes);
    }
}

}  // namespace
