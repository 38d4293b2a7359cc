// The two ways out of the door, taken once, at the visit's top. leaveDoor shows the ending's
// closing screen, says goodbye when the caller is still there to read it, writes the drop
// file back for the BBS and closes the line; reportError shows a run-time error on the
// console, adds one line to TRELIS.ERR and leaves the drop file as the BBS wrote it.
#include "door/exit.h"

#include <algorithm>
#include <array>
#include <utility>

#include "display/display.h"
#include "door/door.h"
#include "door/door_locations.h"
#include "door/draw.h"
#include "door/sysop_notice.h"
#include "dropfile/drop_file.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/line.h"
#include "platform/runtime_error.h"
#include "platform/text.h"
#include "platform/wait.h"

namespace {

constexpr uint8_t kBannerAttribute =
    makeAttribute({.foreground = Colour::White, .background = Colour::Red}, {.blink = true});

// A number as the log writes it: a blank (or the minus sign) in front, a blank after.
std::string logNumber(int n) {
    return numberText(n) + " ";
}

// The error screens are the console's last word, shown even while the sysop has the display
// switched off: console cleared, a beep, "ERROR!" in large letters.
void errorBanner(Door& door) {
    Screen& screen = door.console.screen;
    screenClear(screen, 0x07);
    consoleWrite(door.console, "\a");
    showBanner(door, "ERROR!", "#", {.row = 8, .column = 20}, kBannerAttribute);
}

void systemFileError(Door& door) {
    errorBanner(door);
    putOnConsole(door, "Error writing System File!!", {.foreground = Colour::White},
                 {.row = 20, .column = 20});
    delaySeconds(door, 4);
}

// A goodbye line, centred by displayText for ANSI callers and by leading blanks otherwise
// (measured on `measured`, cut to 78).
void goodbyeLine(Door& door, const std::string& text, size_t measured, Colour foreground,
                 bool newLine) {
    if (door.caller.ansi) {
        displayText(door, text, {.foreground = foreground}, {}, {.centred = true, .markup = true},
                    {.newLine = newLine});
        return;
    }
    const size_t length = std::min<size_t>(measured, 78);
    displayText(door, std::string((80 - length) / 2, ' ') + text, {.foreground = foreground}, {},
                {.markup = true}, {.newLine = newLine});
}

void goodbye(Door& door) {
    const std::string& name = door.state.programName;
    newLines(door, 1);
    goodbyeLine(door, "Thank you for using " + markupSpan(Colour::LightRed, name),
                std::string("Thank you for using ").size() + name.size(), Colour::Yellow, true);
    newLines(door, 1);
    const std::string bbs = trimSpaces(door.caller.configBbsName);
    goodbyeLine(
        door, "Please wait while " + markupSpan(Colour::LightMagenta, bbs) + " reloads.",
        std::string("Please wait while ").size() + bbs.size() + std::string(" RELOADS.").size(),
        Colour::LightCyan, false);
    displayText(door, " ", {.foreground = Colour::White}, {}, {}, {.newLine = true});
}

// The sysop sees why the caller went: the caller's screen is gone with the line.
void showCarrierLost(Door& door) {
    if (!door.caller.screenDisplay) return;
    clearScreen(door);
    const CellPosition after = putOnConsole(
        door, "Carrier lost ...", {.foreground = Colour::LightRed}, {.row = 10, .column = 20});
    putOnConsole(door, " Loading " + door.caller.configBbsName, {.foreground = Colour::LightCyan},
                 after);
    consoleFlush(door.console);
}

void showKeyboardTimeout(Door& door) {
    // "5.0" for 300 seconds: whole minutes, then the hundredths of a minute left over.
    const std::string text = "Keyboard timeout after " + std::to_string(kIdleLimitSeconds / 60) +
                             "." + std::to_string((kIdleLimitSeconds % 60) * 100 / 60) +
                             " minutes . . .";
    newLines(door, 2);
    displayText(door, text, {.foreground = Colour::LightRed}, {}, {.centred = true},
                {.beep = true, .newLine = true});
    delaySeconds(door, 3);
}

void showTimeExpired(Door& door) {
    newLines(door, 1);
    displayText(door, "Sorry, but your time has expired!", {.foreground = Colour::LightRed}, {},
                {.centred = true}, {.beep = true, .newLine = true});
}

enum class Goodbye { Said, Skipped };

// The drop file written back and the line closed; a local run only says so.
int backToBbs(Door& door, Goodbye goodbyeLines) {
    try {
        door.config.open = false;
        if (commandLineHasSwitch(door, "LOCAL")) {
            writeToConsole(door, "\r\nReturning you to DOS");
        } else {
            if (goodbyeLines == Goodbye::Said) goodbye(door);
            if (!writeDropFile(*door.disk, door.caller, door.clock->now())) systemFileError(door);
            updatePlainCaller(door);
            if (!door.caller.localMode) lineClose(door.line);
        }
    } catch (const RuntimeError& error) {
        return reportError(door, error.number, error.location, error.detail);
    }
    consoleFlush(door.console);
    return 0;
}

// Two seconds, or less when the sysop presses a key; the caller's line does not count.
void waitForKeyOrTwoSeconds(Door& door) {
    constexpr int64_t kWaitMs = 2000;
    consoleFlush(door.console);
    if (door.console.kind == ConsoleKind::None) {
        door.clock->sleepMs(kWaitMs);
        return;
    }
    Line noLine;
    const int64_t deadline = door.clock->monotonicMs() + kWaitMs;
    while (!consoleKeyWaiting(door.console)) {
        const int64_t left = deadline - door.clock->monotonicMs();
        if (left <= 0) break;
        waitForInput(*door.clock, noLine, door.console, static_cast<int>(left));
    }
}

void showErrorNotice(Door& door, int number) {
    errorBanner(door);
    const CellPosition after =
        putOnConsole(door, errorMessage(number), {.foreground = Colour::LightRed},
                     {.row = 20, .column = 20}, {.blink = true});
    putOnConsole(door, "  Aborting.......", {.foreground = Colour::White}, after);
    waitForKeyOrTwoSeconds(door);
}

// The log line goes in whole under the file's lock, so nodes failing at once never mix.
// When the log itself cannot be written the door still ends; the console says why.
void logError(Door& door, int number, int location, const LocalTime& when) {
    try {
        appendToFile(*door.disk, kErrorLog, errorLogLine(number, location, when) + "\r\n",
                     kLocErrorLog);
    } catch (const RuntimeError& failure) {
        // The sysop learns why from the notice: which folder, and for whom.
        tellSysop(door, failure.detail);
        putOnConsole(door, "TRELIS.ERR could not be written", {.foreground = Colour::White},
                     {.row = 22, .column = 20});
    }
}

}  // namespace

void logRunTimeError(Door& door, const RuntimeError& error) {
    tellSysop(door, errorNotice(door, error.number, error.location, error.detail));
    logError(door, error.number, error.location, door.clock->now());
}

std::string errorLogLine(int number, int location, const LocalTime& when) {
    return "Trellis: ERROR # " + logNumber(number) + " in Line" + logNumber(location) + " ON " +
           clockDateText(when) + " AT " + clockTimeText(when);
}

int leaveDoor(Door& door, Ending ending) {
    switch (ending) {
        case Ending::CallerGone:
            showCarrierLost(door);
            return backToBbs(door, Goodbye::Skipped);
        case Ending::IdleTimeout:
            showKeyboardTimeout(door);
            return backToBbs(door, Goodbye::Said);
        case Ending::TimeUp:
            showTimeExpired(door);
            return backToBbs(door, Goodbye::Said);
        case Ending::SysopSentBack:
        case Ending::Left:
        case Ending::LeftToResume:
            return backToBbs(door, Goodbye::Said);
        case Ending::SystemTooOld:
            return backToBbs(door, Goodbye::Skipped);
        case Ending::NotStarted:
            break;
    }
    consoleFlush(door.console);
    return 0;
}

int reportError(Door& door, int number, int location, const std::string& detail) {
    tellSysop(door, errorNotice(door, number, location, detail));
    door.config.open = false;
    const LocalTime when = door.clock->now();  // the log tells when it went wrong
    showErrorNotice(door, number);
    logError(door, number, location, when);
    if (door.line.kind != LineKind::None) lineClose(door.line);
    consoleFlush(door.console);
    return 0;
}
