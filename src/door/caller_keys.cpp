/*
 * Turns the caller's raw bytes into single-byte keys, one byte per call. decodeCallerByte keeps
 * its place in CallerKeys between calls, so the bytes of one line must come in order and with the
 * same object. A byte that continues no sequence goes through textByte, which also begins a new
 * one on ESC or a UTF-8 lead byte.
 */
#include "door/caller_keys.h"

namespace {

constexpr uint8_t kBackspace = 8;
constexpr uint8_t kEscape = 27;
constexpr uint8_t kDelete = 127;
// A control sequence longer than any terminal key sends is junk: the editor takes bytes again.
constexpr int kSequenceLimit = 16;

enum State : int { kText = 0, kAfterEscape, kControlSequence, kThirdByte, kUtf8 };

// Bytes that cannot lead, such as 0x80-0xC1, give 0 and pass as plain bytes; 0xE2 gives 2.
int continuationsAfter(uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF4) return 3;
    return 0;
}

// When a sequence ends, the state must be back at kText before this call, because a reset
// afterwards would wipe out a sequence begun here.
uint8_t textByte(CallerKeys& keys, uint8_t byte) {
    if (byte == kEscape) {
        keys.state = kAfterEscape;
        return 0;
    }
    if (byte == kDelete) return kBackspace;
    const int continuations = continuationsAfter(byte);
    if (continuations > 0) {
        keys.state = kUtf8;
        keys.continuationsLeft = continuations;
        return 0;
    }
    return byte;
}

}  // namespace

uint8_t decodeCallerByte(CallerKeys& keys, uint8_t byte) {
    switch (keys.state) {
        case kAfterEscape:
            keys.state = kText;
            if (byte == '[') {
                keys.state = kControlSequence;
                keys.continuationsLeft = kSequenceLimit;
                return 0;
            }
            if (byte == 'O') {
                keys.state = kThirdByte;
                return 0;
            }
            return textByte(keys, byte);  // a lone ESC: the next key counts as it is
        case kControlSequence:
            if (byte >= 0x40 && byte <= 0x7E) {
                keys.state = kText;  // the final byte
                return 0;
            }
            // Here the counter is a length budget: the 16th parameter byte brings it to 0 and ends
            // the sequence, but is itself still swallowed.
            if (byte >= 0x20 && byte <= 0x3F && --keys.continuationsLeft > 0) return 0;
            keys.state = kText;
            return byte >= 0x20 && byte <= 0x3F ? 0 : textByte(keys, byte);
        case kThirdByte:
            keys.state = kText;
            return byte >= 0x40 && byte <= 0x7E ? 0 : textByte(keys, byte);
        case kUtf8:
            if (byte >= 0x80 && byte <= 0xBF) {
                if (--keys.continuationsLeft == 0) keys.state = kText;
                return 0;
            }
            // 0xE2 followed by 'a' drops the 0xE2 and gives 'a'.
            keys.state = kText;  // a broken character ends where a new key starts
            return textByte(keys, byte);
        default:
            return textByte(keys, byte);
    }
}
