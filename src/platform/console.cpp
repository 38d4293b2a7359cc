// The console: the screen written by the door, drawn on the terminal when one is attached,
// and the keyboard, decoded into PC key texts.
#include "platform/console.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/key_decoder.h"
#include "platform/renderer.h"
#include "platform/terminal_size.h"

namespace {

int64_t monotonicMs() {
    struct timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Waits a bounded time for a terminal that cannot take more output just now.
void writeAll(int fd, std::string_view bytes) {
    int stalls = 0;
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN && ++stalls < 50) {
            struct pollfd out {
                fd, POLLOUT, 0
            };
            poll(&out, 1, 100);
            continue;
        }
        return;  // a terminal that is gone takes nothing more
    }
}

bool settled(const Console& console) {
    return console.keyboardClosed ||
           (console.escSeenMs >= 0 && monotonicMs() - console.escSeenMs >= kKeySettleMs);
}

// The next key in keyBytes, swallowing what means nothing. Consumes the key when `take`.
std::string nextKey(Console& console, bool take) {
    for (;;) {
        const DecodedKey decoded = console.inputIsTerminal
                                       ? decodeTerminalKey(console.keyBytes, settled(console))
                                       : decodePlainKey(console.keyBytes, settled(console));
        if (decoded.status == KeyStatus::Dropped) {
            console.keyBytes.erase(0, decoded.length);
            continue;
        }
        if (decoded.status != KeyStatus::Key) return "";
        if (take) console.keyBytes.erase(0, decoded.length);
        return decoded.key;
    }
}

bool drawsOnTerminal(const Console& console) {
    return console.kind == ConsoleKind::Terminal && !console.suspended && console.outFd >= 0;
}

void flushTerminal(Console& console) {
    if (!drawsOnTerminal(console)) return;
    // A new size is drawn whole; the size is looked at every time, as a change may come
    // before the handler was there.
    const bool resized = terminalSizeChanged();
    const bool tooSmall = consoleTerminalTooSmall(console);
    if (resized || tooSmall != console.tooSmall) {
        console.tooSmall = tooSmall;
        console.noticeShown = false;
        consoleInvalidate(console);
    }
    if (console.tooSmall) {
        if (!console.noticeShown)
            writeAll(console.outFd, tooSmallNotice(terminalSize(console.outFd)));
        console.noticeShown = true;
        return;
    }
    const Screen& screen = console.screen;
    // Other layers place the cursor by assignment, which does not mark the screen dirty.
    const bool cursorMoved = screen.row != console.shown.row ||
                             screen.column != console.shown.column ||
                             screen.cursorVisible != console.shown.cursorVisible;
    if (console.shownValid && !screen.dirty && !cursorMoved) return;
    const std::string bytes =
        renderScreen(console.screen, console.shown, !console.shownValid, console.asciiOnly);
    console.shownValid = true;
    console.screen.dirty = false;
    writeAll(console.outFd, bytes);
}

// The attached sysop gets a full repaint first, then what changed, rendered only once the
// bytes before have been taken (until then the socket is only tried again, which also drops a
// sysop stalled too long).
void flushAttached(Console& console) {
    ConsoleServer& server = console.server;
    if (!consoleServerAttached(server)) return;
    if (!server.out.empty()) {
        consoleServerSend(server, "");
        return;
    }
    const Screen& screen = console.screen;
    const Screen& shown = server.shown;
    if (!server.repaintDue && screen.cells == shown.cells && screen.row == shown.row &&
        screen.column == shown.column && screen.cursorVisible == shown.cursorVisible)
        return;
    const bool full = server.repaintDue;
    server.repaintDue = false;
    consoleServerSend(server, renderScreen(screen, server.shown, full));
}

std::string localKey(Console& console) {
    switch (console.kind) {
        case ConsoleKind::Keyboard:
            return console.keyboard->nextKey(true);
        case ConsoleKind::Terminal:
            return console.tooSmall ? "" : nextKey(console, true);
        case ConsoleKind::None:
            break;
    }
    return "";
}

bool localKeyWaiting(Console& console) {
    switch (console.kind) {
        case ConsoleKind::Keyboard:
            return !console.keyboard->nextKey(false).empty();
        case ConsoleKind::Terminal:
            return !console.tooSmall && !nextKey(console, false).empty();
        case ConsoleKind::None:
            break;
    }
    return false;
}

// The attached sysop's client sends PC key texts; a NUL waits for its scan code.
std::string attachedKey(ConsoleServer& server, bool take) {
    for (;;) {
        const DecodedKey decoded = decodePlainKey(server.keys, false);
        if (decoded.status == KeyStatus::Dropped) {
            server.keys.erase(0, decoded.length);
            continue;
        }
        if (decoded.status != KeyStatus::Key) return "";
        if (take) server.keys.erase(0, decoded.length);
        return decoded.key;
    }
}

}  // namespace

void consoleUseKeyboard(Console& console, ConsoleKeyboard& keyboard) {
    consoleDetachTerminal(console);
    console.kind = ConsoleKind::Keyboard;
    console.keyboard = &keyboard;
}

void consoleWrite(Console& console, std::string_view ansi) {
    screenWrite(console.screen, ansi);
}

void consoleInvalidate(Console& console) {
    console.shownValid = false;
    console.screen.dirty = true;
}

bool consoleRedrawDue(const Console& console) {
    return drawsOnTerminal(console) && terminalSizeChangePending();
}

void consoleFlush(Console& console) {
    flushTerminal(console);
    flushAttached(console);
}

std::string consoleReadKey(Console& console) {
    std::string key = localKey(console);
    console.keyFromAttached = false;
    if (!key.empty()) return key;
    key = attachedKey(console.server, true);
    console.keyFromAttached = !key.empty();
    return key;
}

bool consoleKeyWaiting(Console& console) {
    return localKeyWaiting(console) || !attachedKey(console.server, false).empty();
}

bool consoleAttachedSysopLeft(Console& console) {
    const bool left = console.server.left && console.kind != ConsoleKind::Terminal;
    console.server.left = false;
    return left;
}

int consolePollFd(const Console& console) {
    if (console.kind != ConsoleKind::Terminal || console.keyboardClosed) return -1;
    return console.inFd;
}

void consoleReadAvailable(Console& console) {
    if (consolePollFd(console) < 0) return;
    // Never block: read only what poll would report now.
    struct pollfd in {
        console.inFd, POLLIN, 0
    };
    if (poll(&in, 1, 0) <= 0) return;
    char buffer[4096];
    const ssize_t n = read(console.inFd, buffer, sizeof buffer);
    if (n > 0) {
        console.keyBytes.append(buffer, static_cast<size_t>(n));
        console.escSeenMs = monotonicMs();
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        console.keyboardClosed = true;  // end of file or a terminal that is gone
    }
}

int consoleKeySettleMs(const Console& console) {
    if (console.kind != ConsoleKind::Terminal || console.keyBytes.empty() ||
        console.escSeenMs < 0 || console.keyboardClosed || console.tooSmall)
        return -1;
    const int64_t left = kKeySettleMs - (monotonicMs() - console.escSeenMs);
    return left > 0 ? static_cast<int>(left) : 0;
}
