// getInput fed whatever a caller's terminal may send. The first bytes pick the maximum, the
// time-out, echo and whether the answer ends at its maximum; the rest arrives in pieces split
// at every NUL-NUL pair. The answer never holds more than the maximum nor a character a line
// may not, no caller byte acts as a sysop key, and without backspaces (BS or DEL) the answer
// is exactly the printable keys typed before Enter, escape sequences and UTF-8 characters
// being keys that type nothing.
#include <memory>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/status_line.h"
#include "door/caller_keys.h"
#include "door/door.h"
#include "door/input.h"
#include "fuzz/fuzz_target.h"
#include "support/harness.h"

namespace {

std::string sysopState(const Door& door) {
    const CallerData& c = door.caller;
    return std::to_string(c.timeAdjustment) + "/" + std::to_string(c.securityLevel) + "/" +
           std::to_string(c.screenDisplay) + "/" + std::to_string(c.printerOn) + "/" +
           std::to_string(c.pageBell) + "/" + std::to_string(c.callerAlarm) + "/" +
           c.sysopFlagChar + "/" + std::to_string(door.state.chatActive) + "/" +
           std::to_string(door.display.helpLineShown);
}

std::string typedAnswer(std::string_view bytes, int16_t maxLength, bool endAtMaximum) {
    std::string answer;
    const size_t limit = maxLength > 0 ? static_cast<size_t>(maxLength) : std::string::npos;
    CallerKeys keys;
    for (char c : bytes) {
        const auto u = decodeCallerByte(keys, static_cast<uint8_t>(c));
        if (u == 13) break;
        if (u < 32 || u > 127) continue;
        if (answer.size() >= limit) continue;
        answer += c;
        if (endAtMaximum && answer.size() >= limit) break;
    }
    return answer;
}

std::vector<std::string> pieces(std::string_view bytes) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0' && i + 1 < bytes.size() && bytes[i + 1] == '\0') {
            out.emplace_back();
            ++i;
        } else {
            out.back() += bytes[i];
        }
    }
    return out;
}

}  // namespace

void fuzzInput(std::string_view input) {
    static const int16_t kMaxLengths[] = {0, 1, 2, 5, 30, 79, 80, 200};
    static const int32_t kTimeouts[] = {0, 0, 0, 3, -3};
    const auto [settings, rest] = fuzzChoose(input, 8 * 5 * 2 * 2);
    const int16_t maxLength = kMaxLengths[settings % 8];
    const int32_t timeout = kTimeouts[settings / 8 % 5];
    const bool echo = settings / 40 % 2 == 0;
    const bool endAtMaximum = settings / 80 % 2 == 0;
    auto chunks = std::make_shared<std::vector<std::string>>(pieces(rest));
    chunks->push_back("\r");
    std::string all;
    for (const std::string& chunk : *chunks) all += chunk;

    Harness h;
    harnessInit(h, {.copyDataFiles = false});
    h.door.caller.dropFileKind = kDropChainTxt;  // nothing to write back at an exit
    clearScreen(h.door);
    statusClock(h.door);
    auto next = std::make_shared<size_t>(0);
    h.caller.onIdle = [chunks, next](Line& line) {
        if (*next < chunks->size()) lineQueueInput(line, (*chunks)[(*next)++]);
    };
    const std::string sysopBefore = sysopState(h.door);
    InputResult result;
    const int code = harnessRun(h, [&](Door& door) {
        result = getInput(door, {.maxLength = maxLength,
                                 .timeout = timeout,
                                 .endAtMaximum = endAtMaximum,
                                 .echo = echo,
                                 .prompt = "Answer: ",
                                 .promptAt = {.row = 5, .column = 1}});
        return result.ending;
    });
    fuzzExpect(code == -1, "the input ended the door");
    const std::string& answer = result.answer;
    const bool timedOut = result.timedOut;
    if (maxLength > 0 && !timedOut)
        fuzzExpect(answer.size() <= static_cast<size_t>(maxLength), "the answer overfilled");
    for (char c : answer) {
        const auto u = static_cast<unsigned char>(c);
        fuzzExpect(u >= 32 && u <= 127, "byte " + std::to_string(u) + " in the answer");
    }
    if (all.find_first_of("\b\x7f") == std::string::npos && !timedOut)
        fuzzExpect(answer == typedAnswer(all, maxLength, endAtMaximum),
                   "the answer is not what was typed");
    fuzzExpect(sysopState(h.door) == sysopBefore, "a caller byte acted as a sysop key");
}
