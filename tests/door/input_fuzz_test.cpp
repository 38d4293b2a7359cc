// getInput fed whatever a caller's terminal may send: control bytes, escape sequences, NULs,
// high bytes, backspaces, long runs past the maximum, at any pace. The answer never holds more
// than the maximum, holds only the characters a line may, and no caller byte reaches a sysop
// key. Without backspaces (BS or DEL) the answer is exactly the printable keys typed before
// Enter, escape sequences and UTF-8 characters being keys that type nothing.
// The checks are the input target's (tests/fuzz/input_target.cpp); this test brings the
// bytes real terminals and telnet clients send.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/fuzz_target.h"
#include "support/fuzz_bytes.h"

namespace {

TEST(InputFuzz, CallerBytesNeverOverfillTheAnswerNorReachTheSysop) {
    // Sequences of real terminals and telnet clients, control bytes, and plain typing.
    static const char* const kPieces[] = {"\x1b[A",   "\x1b[24;80R",  "\x1bOP", "\x00\x3f",
                                          "\x00\x44", "\xff\xfb\x01", "\x7f",   "\t",
                                          "\x03",     "\xe9\xa0"};
    FuzzBytes fuzz(20260314, "\b\b\x1b[\0\x7f\xff\x01 ");
    for (int run = 0; run < 300; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const bool backspaces = fuzz.oneIn(2);
        // The target's choices: the maximum, the time-out, echo, ending at the maximum.
        const size_t settings =
            fuzz.below(8) + 8 * fuzz.below(5) + 40 * (fuzz.oneIn(4) ? 1 : 0) + 80 * fuzz.below(2);

        // What the caller sends, a chunk whenever the door waits with nothing queued (two NULs
        // end a chunk); now and then nothing, so the clock moves on.
        std::string all;
        for (size_t n = 1 + fuzz.below(12); n > 0; --n) {
            std::string chunk;
            if (!fuzz.oneIn(5)) {
                for (size_t i = fuzz.below(fuzz.oneIn(8) ? 400 : 20); i > 0; --i) {
                    if (fuzz.oneIn(10)) {
                        const char* piece = kPieces[fuzz.below(10)];
                        chunk.append(piece,
                                     piece[0] == '\0' ? 2 : std::char_traits<char>::length(piece));
                    } else {
                        chunk += fuzz.oneIn(2) ? static_cast<char>('a' + fuzz.below(26))
                                               : fuzz.anyByte();
                    }
                }
            }
            if (!backspaces) {
                std::erase(chunk, '\b');
                std::erase(chunk, '\x7f');
            }
            if (fuzz.oneIn(20)) chunk += '\r';
            all += chunk + std::string(2, '\0');
        }
        fuzzInput(std::string(1, static_cast<char>(settings)) + all);
    }
}

}  // namespace
