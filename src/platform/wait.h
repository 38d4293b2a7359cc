// Waiting for the caller's line or the console keyboard, blocking (poll), never spinning.
#pragma once

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/line.h"

// Returns when a byte from the line or a key is waiting, when the line's far end is gone, or
// at the latest after maxMs. The console is drawn first; the clock does the waiting.
void waitForInput(Clock& clock, Line& line, Console& console, int maxMs);
// The line alone: returns when a byte from it is waiting, when its far end is gone, or after
// maxMs. Console keys stay waiting for later.
void waitForLine(Clock& clock, Line& line, int maxMs);

// Input to read now. A hang-up signal counts: one that came just before a wait would otherwise
// be seen only when the wait ends.
bool inputWaiting(Line& line, Console& console);
bool lineInputWaiting(Line& line);

// The system's waits: the line, the keyboard and the console socket polled together, so an
// idle door sleeps in the kernel until one of them acts or maxMs have passed.
void pollForInput(Line& line, Console& console, int maxMs);
void pollForLine(Line& line, int maxMs);
// One look at the line for its end alone: returns when the far end is gone, at a hang-up
// signal, or after maxMs (at most a second where the end shows only when looked at). Bytes
// arriving do not wake it and are not read.
void pollForHangUp(Line& line, int maxMs);
