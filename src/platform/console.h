// The sysop's console: a Screen, mirrored onto a real terminal when one is attached, and the
// console keyboard (the terminal in raw mode, or a ConsoleKeyboard that is no terminal).
//
// Keys come out as PC key texts: a printable or control character is one byte; an extended
// key is a NUL followed by its scan code ("\0H" cursor up), so keyCode() gives scan x 256.
// Only the program's own well-formed sequences reach the terminal: the renderer draws cells,
// never bytes it was given.
#pragma once

#include <termios.h>

#include <string>
#include <string_view>

#include "platform/console_server.h"
#include "platform/screen.h"

enum class ConsoleKind {
    None,      // no sysop terminal (the caller is on standard input and output)
    Terminal,  // the terminal the program runs in
    Keyboard,  // keys from a ConsoleKeyboard, the screen in memory only
};

// A console keyboard that is no terminal: it hands over PC key texts that need no decoding.
// It has no fd, so no poll wakes for it: the door's clock gives it its turn while the door
// waits.
class ConsoleKeyboard {
  public:
    virtual ~ConsoleKeyboard() = default;
    // The next key, or "" when none is waiting; with `take` false the key stays waiting.
    virtual std::string nextKey(bool take) = 0;
};

struct Console {
    ConsoleKind kind = ConsoleKind::None;
    Screen screen;
    // Terminal backend.
    int inFd = -1;
    int outFd = -1;
    bool inputIsTerminal = false;  // keys decoded from a terminal, or read as plain bytes
    bool rawMode = false;
    struct termios savedModes {};
    Screen shown;  // what the terminal shows now, for drawing only what changed
    bool shownValid = false;
    std::string keyBytes;    // bytes read from the keyboard, not yet decoded
    int64_t escSeenMs = -1;  // when a lone ESC arrived (settled after a short wait)
    bool keyboardClosed = false;
    bool suspended = false;  // the sysop's shell has the terminal: nothing is drawn
    bool asciiOnly = false;  // the terminal's locale is not UTF-8: nearest ASCII characters
    // Smaller than the screen: a notice is shown in place of it and keys wait until the
    // terminal is large enough again.
    bool tooSmall = false;
    bool noticeShown = false;
    // The console offered on a socket, and whether the last key read came from the sysop
    // attached there.
    ConsoleServer server;
    bool keyFromAttached = false;
    ConsoleKeyboard* keyboard = nullptr;  // a Keyboard console's keys
};

// Keys from `keyboard` from now on, and no terminal.
void consoleUseKeyboard(Console& console, ConsoleKeyboard& keyboard);

// Attaches the terminal: raw mode, alternate nothing, the modes restored on every way out
// (normal exit, exceptions, fatal signals).
void consoleAttachTerminal(Console& console, int inFd, int outFd);
// What the program that attached a terminal too small tells its user once.
inline constexpr const char* kTerminalTooSmall =
    "terminal is smaller than 80 x 25; the screen will not fit.";
void consoleDetachTerminal(Console& console);
// Back to the modes the sysop had, and raw again (the shell).
void consoleSuspendTerminal(Console& console);
void consoleResumeTerminal(Console& console);
// True when the attached terminal reports fewer than 80 columns or 25 rows (kept in tooSmall
// by attaching and by every flush).
bool consoleTerminalTooSmall(const Console& console);

// Interprets ANSI into the cells.
void consoleWrite(Console& console, std::string_view ansi);
// Draws what changed onto the terminal, if one is attached; every cell after a change of the
// terminal's size, the centred notice while it is smaller than 80 x 25.
void consoleFlush(Console& console);
// Forces a full redraw at the next flush.
void consoleInvalidate(Console& console);
// The terminal has changed its size since the last flush: the next one redraws it whole.
bool consoleRedrawDue(const Console& console);

// The next key, or "" when none is waiting (or the terminal is too small to play): the
// terminal's first, then the attached sysop's. Never blocks.
std::string consoleReadKey(Console& console);
bool consoleKeyWaiting(Console& console);
// True once after the attached sysop has gone when no terminal of the door's own is its
// console: a chat the sysop leaves must not hold the caller.
bool consoleAttachedSysopLeft(Console& console);
// File descriptor to poll for keys, or -1.
int consolePollFd(const Console& console);
// Reads what the keyboard fd has (after poll said so); decodes later in consoleReadKey.
void consoleReadAvailable(Console& console);
// Milliseconds until an unfinished key sequence counts as it stands (a lone ESC), or -1 when
// none is pending; a waiter wakes up then.
int consoleKeySettleMs(const Console& console);
