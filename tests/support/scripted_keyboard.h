// The sysop's keyboard in memory (a Keyboard console): a queue of PC key texts the console reads
// in order, and onIdle, the sysop's turn while the door waits, which the simulated clock gives
// it after the caller's.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/console.h"

class ScriptedKeyboard final : public ConsoleKeyboard {
  public:
    std::deque<std::string> keys;
    std::function<void(Console&)> onIdle;

    std::string nextKey(bool take) override {
        if (keys.empty()) return "";
        std::string key = keys.front();
        if (take) keys.pop_front();
        return key;
    }
    void idle(Console& console) {
        if (onIdle) onIdle(console);
    }
};
