// The shortest whole visit a process test plays: no instructions, one game, the set saved at
// the first dice prompt, then Enter through the closing screens to the exit.
#pragma once

#include <optional>

#include "support/pty_process.h"

// The door's exit code, or nullopt when a screen or the exit did not come in time; the
// screens it waited for are asserted.
std::optional<int> playShortVisit(PtyProcess& door);
