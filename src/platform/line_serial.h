// A terminal device as the caller's line: raw modes with the speed kept, the handshake asked
// for, DTR and RTS raised, carrier from the carrier-detect line.
#pragma once

#include <termios.h>

// The terminal's modes as the door found them, to be put back when it lets the terminal go.
struct SavedTerminalModes {
    bool saved = false;
    struct termios modes {};
};

// Puts the terminal `fd` into raw mode keeping its speed, with XON/XOFF for handshake 1 and
// 3 and RTS/CTS for 2 and 3. The modes found are kept in `saved` the first time, to be put
// back by serialRestoreModes. HUPCL is cleared: the door's last close must not hang up. False
// (errno set) when the modes cannot be read or set.
bool serialSetRawModes(SavedTerminalModes& saved, int fd, int handshake);
void serialRestoreModes(SavedTerminalModes& saved, int fd);
// DTR and RTS up. A pseudo-terminal has no modem lines; that is no failure.
void serialRaiseModemLines(int fd);
// 1 carrier detect high, 0 low, -1 no modem lines to ask (a pseudo-terminal, a pipe).
int serialCarrier(int fd);
