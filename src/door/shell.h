// The sysop's shell (F5), door side: the caller is told and kept waiting, the sysop gets a
// shell on the console terminal, and both screens come back as they were.
#pragma once

#include "door/ending.h"

struct Door;

// Only where the sysop is at a terminal of their own (sysopAtOwnTerminal); elsewhere nothing.
// The caller may hang up while waiting for the sysop to come back.
[[nodiscard]] MaybeEnding sysopShell(Door& door);
