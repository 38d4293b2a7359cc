// The sysop's chat with the caller (F10): both keyboards type into one line on a cleared
// screen until the sysop presses ESC; the chat's minutes are given back to the caller.
#pragma once

#include "door/ending.h"

struct Door;

// Runs a whole chat from inside the interrupted getInput and returns to it, unless the
// visit ends in the chat.
[[nodiscard]] MaybeEnding sysopChat(Door& door);
