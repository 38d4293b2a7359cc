// The sysop's shell on the console terminal: $SHELL (else /bin/sh) with the terminal in the
// sysop's own modes, raw again afterwards.
#pragma once

#include <string>

#include "platform/console.h"

// The shell to start: $SHELL when set and not empty, else /bin/sh.
std::string sysopShellPath();

// Runs the shell on the console terminal and waits for it to end; the console is left cleared
// and marked for a full redraw. Only a real terminal gets a shell: without one (no console, a
// ConsoleKeyboard, keys read from something that is not a terminal) nothing runs and false is
// returned.
bool runSysopShell(Console& console);
