// The sysop's keys at the console: time, level, toggles, display, and the keys that ask more
// of the prompt that saw them: the chat, the shell, sending the caller back.
#pragma once

#include <cstdint>

struct Door;

// What a console key leaves to the prompt that saw it.
enum class SysopKeyOutcome {
    Done,      // the key's change is made, or the key is none of the sysop's
    SendBack,  // F8: the visit ends, the caller back to the BBS
    Chat,      // F10: the chat runs inside the prompt
    Shell,     // F5 at the door's own terminal: the shell runs inside the prompt
};

// Handles one console key code from inside getInput.
SysopKeyOutcome handleSysopKey(Door& door, int32_t code);
