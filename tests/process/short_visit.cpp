/*
 * Plays a fixed visit, waiting for each question before sending its answer; a question that does
 * not come in time adds a test failure and gives nullopt.
 */
#include "process/short_visit.h"

#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 8000;

}  // namespace

std::optional<int> playShortVisit(PtyProcess& door) {
    if (!ptyWaitForScreen(door, "Want Instructions?", kWaitMs)) {
        ADD_FAILURE() << "no instructions question\n" << door.output;
        return std::nullopt;
    }
    ptyWrite(door, "n");
    if (!ptyWaitForScreen(door, "How Many Games (1-3):", kWaitMs)) {
        ADD_FAILURE() << "no games question\n" << door.output;
        return std::nullopt;
    }
    ptyWrite(door, "1\r");
    if (!ptyWaitForScreen(door, "Change Which Dice:", kWaitMs)) {
        ADD_FAILURE() << "no dice prompt\n" << door.output;
        return std::nullopt;
    }
    ptyWrite(door, "Q\r");
    std::optional<int> code;
    // Up to 20 waits of 500 ms, about 10 seconds, with an Enter after each; code stays empty if
    // the door is still running.
    for (int i = 0; i < 20 && !(code = ptyWaitExit(door, 500)); ++i) ptyWrite(door, "\r");
    return code;
}
