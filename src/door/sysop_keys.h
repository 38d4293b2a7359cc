// The sysop's keys at the console: time, level, toggles, display, chat, shell, send back.
#pragma once

#include <cstdint>

#include "door/ending.h"

struct Door;

// Handles one console key code from inside getInput; F8, and a chat or shell the caller
// hangs up in, end the visit.
[[nodiscard]] MaybeEnding handleSysopKey(Door& door, int32_t code);
