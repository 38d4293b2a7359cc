// The caller's keys as the line editor takes them: DEL (the Backspace key of most of today's
// terminals) is a backspace; the escape sequences of cursor and editing keys (the Delete key's
// ESC [ 3 ~, a cursor-position answer arriving late), and each UTF-8 character of several
// bytes, are one key that does nothing.
#pragma once

#include <cstdint>

struct CallerKeys {
    int state = 0;  // where in an escape sequence or a UTF-8 character the line is
    int continuationsLeft = 0;
};

// The byte the editor sees for this one from the line, or 0 when it is part of a key that
// puts nothing into the answer.
uint8_t decodeCallerByte(CallerKeys& keys, uint8_t byte);
