// getInput fed whatever a caller's terminal may send: control bytes, escape sequences, NULs,
// high bytes, backspaces, long runs past the maximum, at any pace. The answer never holds more
// than the maximum, holds only the characters a line may, and no caller byte reaches a sysop
// key. Without backspaces (BS or DEL) the answer is exactly the printable keys typed before
// Enter, escape sequences and UTF-8 characters being keys that type nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "display/display.h"
#include "display/status_line.h"
#include "door/caller_keys.h"
#include "door/door.h"
#include "door/input.h"
#include "support/fuzz_bytes.h"
#include "support/harness.h"

namespace {

// Everything a sysop key can change.
std::string sysopState(const Door& door) {
    const CallerData& c = door.caller;
    return std::to_string(c.timeAdjustment) + "/" + std::to_string(c.securityLevel) + "/" +
           std::to_string(c.screenDisplay) + "/" + std::to_string(c.printerOn) + "/" +
           std::to_string(c.pageBell) + "/" + std::to_string(c.callerAlarm) + "/" +
           c.sysopFlagChar + "/" + std::to_string(door.state.chatActive) + "/" +
           std::to_string(door.display.helpLineShown);
}

// The answer a line editor gives for bytes without backspaces.
std::string typedAnswer(const std::string& bytes, int16_t maxLength, bool endAtMaximum) {
    std::string answer;
    const size_t limit = maxLength > 0 ? static_cast<size_t>(maxLength) : std::string::npos;
    CallerKeys keys;
    for (char c : bytes) {
        const auto u = decodeCallerByte(keys, static_cast<uint8_t>(c));
        if (u == 13) break;
        if (u < 32 || u > 127) continue;
        if (answer.size() >= limit) continue;  // a bell, the character dropped
        answer += c;
        if (endAtMaximum && answer.size() >= limit) break;
    }
    return answer;
}

TEST(InputFuzz, CallerBytesNeverOverfillTheAnswerNorReachTheSysop) {
    // Sequences of real terminals and telnet clients, control bytes, and plain typing.
    static const char* const kPieces[] = {"\x1b[A",   "\x1b[24;80R",  "\x1bOP", "\x00\x3f",
                                          "\x00\x44", "\xff\xfb\x01", "\x7f",   "\t",
                                          "\x03",     "\xe9\xa0"};
    static const int16_t kMaxLengths[] = {0, 1, 2, 5, 30, 79, 80, 200};
    static const int32_t kTimeouts[] = {0, 0, 0, 3, -3};
    FuzzBytes fuzz(20260314, "\b\b\x1b[\0\x7f\xff\x01 ");
    for (int run = 0; run < 300; ++run) {
        const std::string what = "run " + std::to_string(run);
        const bool backspaces = fuzz.oneIn(2);
        const int16_t maxLength = kMaxLengths[fuzz.below(8)];
        const int32_t timeout = kTimeouts[fuzz.below(5)];
        const bool endAtMaximum = fuzz.oneIn(2);
        const bool echo = !fuzz.oneIn(4);

        // What the caller sends, a chunk whenever the door waits with nothing queued; now and
        // then nothing, so the clock moves on.
        auto chunks = std::make_shared<std::vector<std::string>>();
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
            chunks->push_back(chunk);
            all += chunk;
        }
        chunks->push_back("\r");
        all += '\r';

        Harness h;
        harnessInit(h, {.copyDataFiles = false});
        h.door.caller.dropFileKind = kDropChainTxt;  // nothing to write back at an exit
        clearScreen(h.door, 0);
        statusClock(h.door);
        auto next = std::make_shared<size_t>(0);
        h.door.line.onIdle = [chunks, next](Line& line) {
            if (*next < chunks->size()) lineQueueInput(line, (*chunks)[(*next)++]);
        };
        const std::string sysopBefore = sysopState(h.door);

        const int code = harnessRun(h, [&](Door& door) {
            getInput(door, maxLength, timeout, 10, 0, endAtMaximum ? 1 : 0, "Answer: ", 11, 0, 5, 1,
                     echo ? 1 : 0);
        });
        EXPECT_EQ(code, -1) << what << ": the input ended the door";
        const std::string& answer = h.door.state.inputBuffer;
        const bool timedOut = timeout != 0 && answer == "-1";
        if (maxLength > 0 && !timedOut) {
            EXPECT_LE(answer.size(), static_cast<size_t>(maxLength)) << what;
        }
        for (char c : answer) {
            const auto u = static_cast<unsigned char>(c);
            EXPECT_TRUE(u >= 32 && u <= 127) << what << ": byte " << int{u} << " in the answer";
        }
        if (!backspaces && !timedOut) {
            EXPECT_EQ(answer, typedAnswer(all, maxLength, endAtMaximum)) << what;
        }
        EXPECT_EQ(sysopState(h.door), sysopBefore)
            << what << ": a caller byte acted as a sysop key";
        EXPECT_EQ(h.door.state.inputDepth, 0) << what;
    }
}

}  // namespace
