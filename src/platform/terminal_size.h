// The console terminal's size and character set: a change of size (SIGWINCH) noted for the
// next drawing, the notice shown while the terminal is smaller than the screen, and whether
// the terminal's locale can show UTF-8 at all.
#pragma once

#include <string>

struct Console;

// SIGWINCH wakes a waiting door (no restart) and is noted for consoleFlush.
void watchTerminalSize();
// True once after each change of size since the last call.
bool terminalSizeChanged();
// A change of size not yet taken by terminalSizeChanged.
bool terminalSizeChangePending();
// The terminal's rows and columns (0, 0 when unknown).
struct TerminalSize {
    int rows = 0;
    int columns = 0;
};
TerminalSize terminalSize(int fd);
// The bytes that show the too-small notice centred on a terminal of that size.
std::string tooSmallNotice(const TerminalSize& size);
// The locale's character set (LC_ALL, else LC_CTYPE, else LANG) is UTF-8.
bool localeIsUtf8();
