// The caller's keys as the line editor takes them: DEL (the Backspace key of most of today's
// terminals) is a backspace; every sequence a terminal sends for a key or an answer (the
// cursor and function keys, Alt and a key, a cursor-position answer arriving late, a DOS
// terminal's NUL and scan code) and each UTF-8 character of several bytes is one key that
// does nothing.
#pragma once

#include <cstdint>

struct CallerKeys {
    uint8_t state = 0;  // where in a sequence or a UTF-8 character the line is
};

// The byte the editor sees for this one from the line, or 0 when it is part of a key that
// puts nothing into the answer.
uint8_t decodeCallerByte(CallerKeys& keys, uint8_t byte);
