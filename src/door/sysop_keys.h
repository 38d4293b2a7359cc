// The sysop's keys at the console: time, level, toggles, display, chat, shell, send back.
#pragma once

#include <cstdint>

struct Door;

// Handles one console key code from inside getInput.
void handleSysopKey(Door& door, int32_t code);
