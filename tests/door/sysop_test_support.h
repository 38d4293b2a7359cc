// Shared pieces of the sysop key tests: a console keyboard driven by simulated time, and the
// prompts the keys are pressed in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "door/door.h"
#include "door/input.h"
#include "platform/clock.h"
#include "support/harness.h"

// Whenever the door waits with no key queued, the next moment comes: the clock moves on by
// `afterMs`, `check` looks at the door as it waits, and the keys are pressed.
struct ConsoleMoment {
    int64_t afterMs = 0;
    std::vector<std::string> keys;
    std::function<void()> check;
};

inline void consoleTimeline(Harness& h, std::vector<ConsoleMoment> moments) {
    auto queue = std::make_shared<std::vector<ConsoleMoment>>(std::move(moments));
    auto next = std::make_shared<size_t>(0);
    h.keyboard.onIdle = [&h, queue, next](Console&) {
        if (h.clock.monotonicMs() - h.startMs > h.simulatedLimitMs)
            throw std::runtime_error("scripted run waited past its simulated time limit");
        if (*next >= queue->size()) return;
        ConsoleMoment& moment = (*queue)[(*next)++];
        if (moment.afterMs > 0) h.clock.advanceMs(moment.afterMs);
        if (moment.check) moment.check();
        for (const std::string& key : moment.keys) h.keyboard.keys.push_back(key);
    };
}

inline const std::string kKeyEsc = "\x1b";

// A prompt like the game's: no length limit, no timeout, echo on.
inline InputResult typedLine(Door& door) {
    return getInput(door, {.endAtMaximum = false});
}

// Console keys pressed at once, then Enter, inside one prompt.
inline InputResult pressInPrompt(Harness& h, std::vector<std::string> keys) {
    for (std::string& key : keys) h.keyboard.keys.push_back(std::move(key));
    h.keyboard.keys.push_back("\r");
    return typedLine(h.door);
}

inline std::string statusRow(const Harness& h, int row) {
    return screenRowText(h.door.console.screen, row);
}

// How often `text` was sent to the caller.
inline int timesSent(const Harness& h, const std::string& text) {
    int count = 0;
    for (size_t at = h.caller.sent.find(text); at != std::string::npos;
         at = h.caller.sent.find(text, at + 1))
        ++count;
    return count;
}
