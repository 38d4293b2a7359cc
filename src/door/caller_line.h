// Opening the caller's line at start-up, the carrier watch, the port refresh of a long idle
// wait, and the ANSI question.
#pragma once

#include "door/ending.h"
#include "platform/line.h"

struct Door;

// The one place that decides which line the caller is on: standard input and output for "/FD"
// (whatever handle a DOOR32.SYS names), the handle of a DOOR32.SYS (telnet for comm type 2;
// type 2 without a handle means standard input and output), standard input and output for a
// drop file that marks the call local, or the serial device of comPort (LEXIDIE_COMn, else
// /dev/ttyS(n-1)). A local visit (LOCAL) has no line.
LineOptions callerLineOptions(const Door& door);
// A DOOR32.SYS whose handle is an open socket names the caller's telnet line, whatever comm
// type line 1 gives (WWIV's socket mode writes type 0): the call is then read as a type-2 one,
// with no local marker and the speed of line 3. Not with "/FD": the caller is then on standard
// input and output, and the socket is the BBS's.
void takeDoor32Socket(Door& door);
// Opens the line, shows "Fossil driver not initialized!" when "/FD" was given and standard
// input and output are not usable, and arms the carrier watch. A line the door was given open
// is kept as it is. Local mode opens nothing, but the hang-up signals are watched all the same.
void openCallerLine(Door& door);
// The hang-up signals reach the line from here on.
void armCarrierWatch(Door& door);
// The port refresh: the line and the carrier checked again with the port kept open (closing
// a serial device drops DTR and hangs the caller up; standard input and output cannot be
// opened again). A line found gone ends the visit.
[[nodiscard]] MaybeEnding refreshCallerLine(Door& door);
// Asks the caller's terminal where its cursor is: an answer, or colour from the drop file,
// means ANSI. What the caller typed meanwhile stays for the first prompt.
void detectAnsi(Door& door);
