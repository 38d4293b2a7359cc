/*
 * Turns SIGWINCH into a flag that the drawing code asks about, reads a terminal's size from the
 * kernel and builds the notice for one that is too small. The handler does nothing but set the
 * flag; one query takes it and the other only looks. The locale check stands apart and reads only
 * the environment.
 */
#include "platform/terminal_size.h"

#include <sys/ioctl.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include "platform/text.h"

namespace {

// A signal handler can reach nothing else.
volatile std::sig_atomic_t sizeChanged = 0;

extern "C" void noteSizeChange(int) {
    sizeChanged = 1;
}

std::string cursorTo(int row, int column) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

}  // namespace

void watchTerminalSize() {
    struct sigaction action {};
    action.sa_handler = noteSizeChange;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the wait in poll ends and the screen is drawn anew
    sigaction(SIGWINCH, &action, nullptr);
}

bool terminalSizeChanged() {
    if (sizeChanged == 0) return false;
    // Cleared before the caller redraws, so a change arriving during that drawing sets the flag
    // again and is not lost.
    sizeChanged = 0;
    return true;
}

bool terminalSizeChangePending() {
    return sizeChanged != 0;
}

TerminalSize terminalSize(int fd) {
    struct winsize size {};
    if (fd < 0 || ioctl(fd, TIOCGWINSZ, &size) != 0) return {};
    return {size.ws_row, size.ws_col};
}

std::string tooSmallNotice(const TerminalSize& size) {
    const std::string lines[] = {
        "LEXIDIE needs a terminal of 80 x 25.",
        "This one is " + std::to_string(size.columns) + " x " + std::to_string(size.rows) + ".",
        "Make it larger: the game goes on then.",
    };
    std::string out = "\x1b[?25l\x1b[0m\x1b[2J";
    // Rows count from 1: on 24 rows the three lines start at 21 / 2 + 1 = 11. A single row would
    // give 0, which the max raises to 1.
    const int top = std::max(1, (size.rows - 3) / 2 + 1);
    for (int i = 0; i < 3; ++i) {
        const std::string& text = lines[i];
        const int width = static_cast<int>(text.size());
        const int column = std::max(1, (size.columns - width) / 2 + 1);
        // A terminal narrower than the text still shows its start.
        out += cursorTo(top + i, column) + "\x1b[1;33m" +
               text.substr(0, static_cast<size_t>(std::max(size.columns, 1)));
    }
    return out + "\x1b[0m";
}

bool localeIsUtf8() {
    std::string name;
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset; the first one with a value decides, even when it
        // names another character set.
        if (value != nullptr && *value != '\0') {
            name = upperCase(value);
            break;
        }
    }
    return name.find("UTF-8") != std::string::npos || name.find("UTF8") != std::string::npos;
}
