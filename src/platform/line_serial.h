// A terminal device as the caller's line: raw modes with the speed kept, the handshake asked
// for, DTR and RTS raised, carrier from the carrier-detect line.
#pragma once

#include "platform/line.h"

// Puts the terminal `fd` into raw mode keeping its speed, with XON/XOFF for handshake 1 and
// 3 and RTS/CTS for 2 and 3. The modes found are kept in the line the first time, to be put
// back by lineRestoreModes. HUPCL is cleared: the door's last close must not hang up. False
// (errno set) when the modes cannot be read or set.
bool lineSetRawModes(Line& line, int fd, int handshake);
void lineRestoreModes(Line& line);
// DTR and RTS up. A pseudo-terminal has no modem lines; that is no failure.
void serialRaiseModemLines(int fd);
// 1 carrier detect high, 0 low, -1 no modem lines to ask (a pseudo-terminal, a pipe).
int serialCarrier(int fd);
