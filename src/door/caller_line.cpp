#include "door/caller_line.h"

#include <cctype>
#include <string>

#include "display/display.h"
#include "door/console_offer.h"
#include "door/door.h"
#include "door/door_locations.h"
#include "door/draw.h"
#include "door/hangup.h"
#include "door/sysop_notice.h"
#include "dropfile/drop_file.h"
#include "platform/line_stream.h"
#include "platform/runtime_error.h"
#include "platform/wait.h"

namespace {

// Bytes of an answer to the ANSI question looked at at most: a caller flooding the line
// cannot hold the start-up in the loop, and what is handed on to the first prompt is no more
// than the line keeps.
constexpr size_t kAnsiAnswerLimit = kLineReceiveLimit;

// The caller is on standard input and output: "/FD", or a drop file that marks the call local
// or names no port (a BBS writes that for a door it runs on standard input and output too).
bool handedOverOnStdio(const Door& door) {
    return door.state.bbsHandsOverLine || dropFileMarksLocal(door.caller) ||
           door.caller.comPort <= 0;
}

// Standard input and output as the caller's line. When they are no open connection the
// sysop is told, the screen shows the old driver message, and the door goes on without a
// line.
void openHandedOverLine(Door& door, const LineOptions& options) {
    if (lineFdsUsable(0, 1)) {
        lineOpen(door.line, options);
        return;
    }
    const std::string why = door.state.bbsHandsOverLine
                                ? std::string("/FD")
                                : door.caller.dropFilePath + " marks the call local, so";
    tellSysop(door, why + ": standard input and output are not an open connection to a caller");
    clearScreen(door);
    displayText(door, "Fossil driver not initialized!", {.foreground = Colour::LightRed},
                {.row = 10}, {.blink = true, .centred = true}, {.newLine = true});
    delaySeconds(door, 5);
}

// Removes the terminal's answer to the cursor-position question (ESC [ row ; column R) from
// what arrived; true when there was one.
bool takeCursorReport(std::string& arrived) {
    for (size_t start = arrived.find('['); start != std::string::npos;
         start = arrived.find('[', start + 1)) {
        size_t end = start + 1;
        while (end < arrived.size() &&
               (std::isdigit(static_cast<unsigned char>(arrived[end])) || arrived[end] == ';'))
            ++end;
        if (end == arrived.size() || arrived[end] != 'R') continue;
        const size_t from = start > 0 && arrived[start - 1] == '\x1b' ? start - 1 : start;
        arrived.erase(from, end + 1 - from);
        return true;
    }
    return false;
}

// The answer to the question, waited for 2 seconds at most and no longer than it takes to
// come: true as soon as a whole cursor-position report is there. What arrived, the report cut
// out, is left in `arrived`.
bool awaitCursorReport(Door& door, std::string& arrived) {
    consoleFlush(door.console);
    const int64_t deadline = door.clock->monotonicMs() + delayMs(2);
    for (;;) {
        while (arrived.size() < kAnsiAnswerLimit && lineDataWaiting(door.line))
            arrived.push_back(static_cast<char>(lineReadChar(door.line)));
        if (takeCursorReport(arrived)) return true;
        const int64_t left = deadline - door.clock->monotonicMs();
        if (left <= 0 || arrived.size() >= kAnsiAnswerLimit || lineCarrierLost(door.line))
            return false;
        waitForLine(*door.clock, door.line, static_cast<int>(left));
    }
}

}  // namespace

void takeDoor32Socket(Door& door) {
    CallerData& caller = door.caller;
    if (door.state.bbsHandsOverLine) return;
    if (caller.dropFileKind != kDropDoor32Sys || caller.commType == 2) return;
    if (caller.commHandle < 0 || !lineIsSocket(static_cast<int>(caller.commHandle))) return;
    caller.commType = 2;
    caller.comPort = 1;
    caller.baudText = caller.lockedRateText;
}

LineOptions callerLineOptions(const Door& door) {
    const CallerData& caller = door.caller;
    LineOptions options;
    options.port = caller.comPort;
    options.handshake = 3;
    options.errorLocation = kLocSerialOpen;
    const bool door32Line =
        caller.dropFileKind == kDropDoor32Sys && (caller.commType == 1 || caller.commType == 2);
    // "/FD" is the sysop's word that the caller is on standard input and output: a handle the
    // BBS names beside it may be its own socket, which it goes on reading.
    if (door32Line && caller.commHandle >= 0 && !door.state.bbsHandsOverLine) {
        options.inheritedFd = static_cast<int>(caller.commHandle);
        options.telnet = caller.commType == 2;
    } else if ((door32Line && caller.commType == 2) || handedOverOnStdio(door)) {
        options.fromStdio = true;
    } else {
        options.devicePath = environmentValue(door, "LEXIDIE_COM" + std::to_string(caller.comPort));
    }
    return options;
}

void armCarrierWatch(Door& door) {
    installHangUpHandlers();
    door.line.hangUpSignal = hangUpSignalFlag();
}

void openCallerLine(Door& door) {
    ignoreBrokenPipe();
    if (!door.caller.localMode && door.line.kind == LineKind::None) {
        const LineOptions options = callerLineOptions(door);
        if (options.fromStdio && handedOverOnStdio(door)) {
            openHandedOverLine(door, options);
        } else {
            lineOpen(door.line, options);
        }
    }
    armCarrierWatch(door);
}

MaybeEnding refreshCallerLine(Door& door) {
    const LineOptions options = callerLineOptions(door);
    if (door.line.kind == LineKind::None && options.fromStdio && handedOverOnStdio(door)) {
        // Standard input and output were not usable at start-up: asked again, as start-up
        // asks them.
        openHandedOverLine(door, options);
    } else {
        lineRefresh(door.line);
    }
    if (lineCarrierLost(door.line)) return Ending::CallerGone;
    door.caller.localMode = false;
    return std::nullopt;
}

void detectAnsi(Door& door) {
    if (door.caller.localMode) {
        door.caller.ansi = true;
        return;
    }
    // Colour graphics from the drop file mean a terminal that places the cursor, whether or
    // not it answers the question; the answer can still turn positioning on for the others.
    if (door.caller.colour) door.caller.ansi = true;
    lineSendString(door.line, " \x1b[6n");
    // The caller's first bytes go out before the console is set up.
    offerConsole(door);
    std::string arrived;
    if (awaitCursorReport(door, arrived)) door.caller.ansi = true;
    // What the caller typed meanwhile is the first prompt's.
    lineQueueInput(door.line, arrived);
}
