/*
 * Saves a terminal's modes before making it raw, puts them back on release, and drives and reads
 * its modem lines. The SavedTerminalModes passed in links the two mode calls.
 */
#include "platform/line_serial.h"

#include <sys/ioctl.h>
#include <termios.h>

bool serialSetRawModes(SavedTerminalModes& saved, int fd, int handshake) {
    struct termios modes {};
    if (tcgetattr(fd, &modes) != 0) return false;
    // Setting the modes again must not overwrite the saved ones with raw ones.
    if (!saved.saved) {
        saved.modes = modes;
        saved.saved = true;
    }
    cfmakeraw(&modes);  // leaves the speed alone
    modes.c_cflag |= CREAD;
    modes.c_cflag &= static_cast<tcflag_t>(~HUPCL);
    // Both kinds of flow control are cleared first, so settings found on the device cannot add to
    // the handshake asked for.
    modes.c_cflag &= static_cast<tcflag_t>(~CRTSCTS);
    modes.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF | IXANY));
    if (handshake == 1 || handshake == 3) modes.c_iflag |= IXON | IXOFF;
    if (handshake == 2 || handshake == 3) modes.c_cflag |= CRTSCTS;
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return tcsetattr(fd, TCSANOW, &modes) == 0;
}

void serialRestoreModes(SavedTerminalModes& saved, int fd) {
    if (!saved.saved) return;
    struct termios modes = saved.modes;
    modes.c_cflag &= static_cast<tcflag_t>(~HUPCL);  // the BBS takes the caller back
    tcsetattr(fd, TCSANOW, &modes);
    // A second restore then does nothing.
    saved.saved = false;
}

void serialRaiseModemLines(int fd) {
    int lines = TIOCM_DTR | TIOCM_RTS;
    ioctl(fd, TIOCMBIS, &lines);
}

int serialCarrier(int fd) {
    int lines = 0;
    if (ioctl(fd, TIOCMGET, &lines) != 0) return -1;
    return (lines & TIOCM_CAR) != 0 ? 1 : 0;
}
