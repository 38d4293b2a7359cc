// The sysop's shell (F5), door side: the caller is told and kept waiting, the sysop gets a
// shell on the console terminal, and both screens come back as they were.
#pragma once

struct Door;

// Only where the sysop is at a terminal of their own (sysopAtOwnTerminal); elsewhere nothing.
void sysopShell(Door& door);
