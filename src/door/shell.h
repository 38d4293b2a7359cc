// The sysop's shell (F5), door side, run by the prompt it interrupts (getInput) where the
// sysop is at a terminal of their own (sysopAtOwnTerminal): the caller is told and kept
// waiting, the sysop gets a shell on the console terminal, and both screens come back as they
// were after the caller's Enter.
#pragma once

#include "door/interruption.h"

struct Door;

// Up to "I'm back. Thanks for waiting!": the interruption to end once the caller has
// pressed Enter. The caller may hang up while waiting for the sysop to come back.
Interruption sysopShell(Door& door);
