// The sysop's chat with the caller (F10), run by the prompt it interrupts (getInput): both
// keyboards type into one line on a cleared screen until the sysop presses ESC; the chat's
// minutes are given back to the caller.
#pragma once

#include "door/interruption.h"

struct Door;

struct SysopChat {
    Interruption interrupted;
    bool displayBefore = false;  // the console display before the chat turned it on
    int startMinute = 0;
};

// The screen cleared for the chat, its start shown, the console display on: the chat's
// lines follow, each one more getInput.
SysopChat beginSysopChat(Door& door);
// After the sysop's ESC: its end shown, its minutes given back, the console display as it
// was. The interrupted prompt gets its screen back after the caller's Enter.
void endSysopChat(Door& door, const SysopChat& chat);
