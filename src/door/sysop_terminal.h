// Attaching the terminal the program runs in as the sysop's console, where it is not the
// caller's: in a local run, or when the caller is on a serial device and the program was
// started from another terminal. With the caller on standard input and output there is none.
#pragma once

struct Door;

// Before start-up: a local run takes the terminal at once, so start-up messages show.
void attachLocalTerminal(Door& door);
// At the end of start-up: a local logon from a drop file takes the terminal; a serial
// caller's sysop gets the terminal the program was started from, unless that terminal is the
// caller's device itself.
void attachSysopTerminal(Door& door);
// The console is a terminal of the sysop's own: a local visit's, or a serial caller's
// sysop terminal that is not the caller's device. Only there does the shell open.
bool sysopAtOwnTerminal(const Door& door);
