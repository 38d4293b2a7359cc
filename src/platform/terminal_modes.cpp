// The console terminal's modes: raw while the door runs (bytes as typed, no echo, no signals
// from Ctrl-C, no output processing), the sysop's own modes for a shell and at the end.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/console.h"
#include "platform/terminal_restore.h"
#include "platform/terminal_size.h"

namespace {

// Starts from a copy of the sysop's modes, so settings not named here, such as the line speed,
// stay as they were.
struct termios rawModes(const struct termios& normal) {
    struct termios raw = normal;
    raw.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    // Without output processing LF no longer implies CR, so text written in raw mode must send
    // both.
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    // A blocking read returns as soon as one byte is there, with no timer.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

void enterRaw(Console& console) {
    if (!console.inputIsTerminal) return;
    const struct termios raw = rawModes(console.savedModes);
    // TCSADRAIN lets output already written go out under the old modes. rawMode records success,
    // so leaveRaw restores only what was really changed.
    console.rawMode = tcsetattr(console.inFd, TCSADRAIN, &raw) == 0;
}

void leaveRaw(Console& console) {
    if (console.rawMode) tcsetattr(console.inFd, TCSADRAIN, &console.savedModes);
    console.rawMode = false;
}

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

}  // namespace

bool consoleTerminalTooSmall(const Console& console) {
    const TerminalSize size = terminalSize(console.outFd);
    if (size.rows == 0 && size.columns == 0) return false;  // size unknown
    return size.rows < kScreenRows || size.columns < kScreenColumns;
}

void consoleAttachTerminal(Console& console, int inFd, int outFd) {
    // A closed descriptor may soon be reused by a file or the caller's line: never ours.
    if (inFd < 0 || outFd < 0 || fcntl(inFd, F_GETFD) < 0 || fcntl(outFd, F_GETFD) < 0) return;
    console.kind = ConsoleKind::Terminal;
    console.inFd = inFd;
    console.outFd = outFd;
    console.keyboardClosed = false;
    console.suspended = false;
    // The modes must be saved before enterRaw, or the raw ones would be taken for the sysop's.
    console.inputIsTerminal = isatty(inFd) == 1 && tcgetattr(inFd, &console.savedModes) == 0;
    watchTerminalSize();
    console.asciiOnly = !localeIsUtf8();
    console.tooSmall = consoleTerminalTooSmall(console);
    console.noticeShown = false;
    // Registered before raw mode starts, so a fatal signal in between already finds the modes to
    // restore.
    terminalRegister(inFd, outFd, console.inputIsTerminal ? &console.savedModes : nullptr);
    enterRaw(console);
    consoleInvalidate(console);
}

// The last flush comes first, while the terminal is still raw, and is skipped while suspended.
// Unregistering before the farewell text keeps terminalRestoreAll from sending it again at exit.
void consoleDetachTerminal(Console& console) {
    if (console.kind != ConsoleKind::Terminal) return;
    if (!console.suspended) consoleFlush(console);
    terminalUnregister(console.inFd);
    writeAll(console.outFd, "\x1b[0m\x1b[?25h\x1b[25;1H\r\n");
    leaveRaw(console);
    console.kind = ConsoleKind::None;
}

// A second call does nothing. The terminal stays registered meanwhile, so a fatal signal still
// restores it.
void consoleSuspendTerminal(Console& console) {
    if (console.kind != ConsoleKind::Terminal || console.suspended) return;
    writeAll(console.outFd, "\x1b[0m\x1b[?25h");
    leaveRaw(console);
    console.suspended = true;
}

void consoleResumeTerminal(Console& console) {
    if (console.kind != ConsoleKind::Terminal || !console.suspended) return;
    console.suspended = false;
    enterRaw(console);
    // Whatever ran meanwhile has changed the terminal, so the old picture is invalidated before
    // the flush, which then redraws everything.
    consoleInvalidate(console);
    consoleFlush(console);
}
