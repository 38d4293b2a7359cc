// Putting the sysop's terminal back as it was on every way out: a normal exit, an exception
// nobody caught, a fatal signal. This small registry is the one piece of global state the
// platform keeps, because a signal handler can reach nothing else.
#pragma once

#include <termios.h>

// Remembers a terminal to put back: `saved` are its modes before raw mode (nullptr when the
// modes were not changed, the colours and the cursor are still put right).
void terminalRegister(int inFd, int outFd, const struct termios* saved);
void terminalUnregister(int inFd);
// Puts back every registered terminal now. Async-signal-safe.
void terminalRestoreAll();
