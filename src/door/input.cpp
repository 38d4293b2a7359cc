// getInput: one line typed by the caller, the sysop, or both into the same buffer, and the
// supervision of the visit while it waits (carrier, inactivity, the caller's time, the
// status rows every 30 seconds, the sysop's keys). A chat or a shell the sysop starts runs
// inside the prompt it interrupts; the chat's lines are getInputs of their own.
//
// The wait blocks on the line and the console keyboard together and wakes at the next whole
// second at which a duty falls due (see secondsToNextDuty), so an idle door costs next to
// nothing and every limit is served on time.
#include "door/input.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "display/display.h"
#include "display/status_line.h"
#include "door/caller_line.h"
#include "door/chat.h"
#include "door/console_display.h"
#include "door/door.h"
#include "door/draw.h"
#include "door/interruption.h"
#include "door/line_editor.h"
#include "door/shell.h"
#include "door/sysop_keys.h"
#include "platform/console.h"
#include "platform/line.h"
#include "platform/wait.h"

namespace {

constexpr int32_t kSecondsPerDay = 86400;
constexpr uint8_t kEscape = 27;
const std::string kEscapeText(1, static_cast<char>(kEscape));

// Everything one getInput call keeps for itself, so the chat can run a second call inside it.
struct InputLine {
    LineEdit typed;
    int64_t timeout = 0;  // seconds, 0 = never
    int32_t entry = 0;
    int32_t refreshedSecond = -1;  // second of the day of the last status refresh
};

// The prompt's time on the caller's screen: a caller without ANSI is brought up to date as it
// begins, and sees its echo at once until it ends.
struct CallerPrompt {
    Door& door;
    explicit CallerPrompt(Door& d) : door(d) { beginCallerPrompt(door); }
    ~CallerPrompt() { endCallerPrompt(door); }
    CallerPrompt(const CallerPrompt&) = delete;
    CallerPrompt& operator=(const CallerPrompt&) = delete;
};

constexpr int32_t kStatusRefreshSeconds = 30;

// The status rows and the call clock, once in every second that is a multiple of 30.
void refreshStatusRows(Door& door, InputLine& in) {
    // Remembered by its second, not by a flag that a pass in another second clears: an idle
    // wait can go from one multiple of 30 straight to the next.
    const int32_t now = secondsOfDay(door);
    if (now % kStatusRefreshSeconds != 0 || now == in.refreshedSecond) return;
    in.refreshedSecond = now;
    statusClock(door);
}

// The chat's lines, each one more getInput, until the sysop's ESC.
MaybeEnding chatLines(Door& door) {
    for (;;) {
        placeConsoleCursor(door);
        const InputResult line = getInput(door, {});
        if (line.ending) return line.ending;
        if (line.answer == kEscapeText) {
            placeConsoleCursor(door);
            return std::nullopt;
        }
    }
}

// A chat and a shell run inside the prompt they interrupt, and end with a press of Enter;
// the caller may hang up in either.
MaybeEnding runChat(Door& door) {
    const SysopChat chat = beginSysopChat(door);
    if (const MaybeEnding ending = chatLines(door)) return ending;
    endSysopChat(door, chat);
    if (const MaybeEnding ending = pressEnter(door)) return ending;
    endInterruption(door, chat.interrupted);
    return std::nullopt;
}

MaybeEnding runShell(Door& door) {
    const Interruption interrupted = sysopShell(door);
    dropTypeAhead(door);
    if (const MaybeEnding ending = pressEnter(door)) return ending;
    endInterruption(door, interrupted);
    return std::nullopt;
}

MaybeEnding runSysopKey(Door& door, int32_t code) {
    switch (handleSysopKey(door, code)) {
        case SysopKeyOutcome::Done:
            return std::nullopt;
        case SysopKeyOutcome::SendBack:
            return Ending::SysopSentBack;
        case SysopKeyOutcome::Chat:
            return runChat(door);
        case SysopKeyOutcome::Shell:
            return runShell(door);
    }
    return std::nullopt;
}

// A chat or a shell stops the prompt's clock: the time the sysop took is not the caller's
// delay, and the prompt would otherwise time out the moment it is given back.
MaybeEnding serveSysopKey(Door& door, InputLine& in, int32_t code) {
    const int64_t before = door.clock->monotonicMs();
    const MaybeEnding ending = runSysopKey(door, code);
    const int64_t taken = (door.clock->monotonicMs() - before) / 1000;
    if (taken > 0) in.entry = static_cast<int32_t>((in.entry + taken) % kSecondsPerDay);
    return ending;
}

// A remote caller is gone when the line is. A local one is gone when the BBS's hang-up
// signals come or the keyboard has ended (a terminal closed, the end of a pipe) with every
// key read.
bool callerGone(Door& door) {
    if (lineCarrierLost(door.line)) return true;
    return door.caller.localMode && door.console.keyboardClosed && !consoleKeyWaiting(door.console);
}

// The silences (in seconds since the last key) in which every pass looks at the port again.
struct RefreshWindow {
    int32_t first;
    int32_t last;
};
constexpr RefreshWindow kRefreshWindows[] = {{50, 55}, {110, 115}};

bool inRefreshWindow(int32_t idle) {
    for (const RefreshWindow& window : kRefreshWindows)
        if (idle >= window.first && idle <= window.last) return true;
    return false;
}

// Whole seconds from now to the next second in which a pass can change anything, when
// nothing is typed: the status refresh at a multiple of 30, the inactivity limit and the
// prompt's time-out (each due once the count passes it), every second of a port refresh
// window, every second while the line's hang-up shows only when looked at, and the next
// second once the time left has run out. Keys, a hang-up the kernel reports and signals end
// the wait early. A pass falls on the same whole second as when the door woke at every
// second, so nothing shown moves.
int32_t secondsToNextDuty(const Door& door, const InputLine& in) {
    const int32_t now = secondsOfDay(door);
    const bool remote = !door.caller.localMode;
    if (remote && !lineHangUpWakesPoll(door.line)) return 1;
    // The time left was found below two minutes by this pass's refresh: the next pass ends
    // the visit.
    if (door.caller.minutesRemaining < 2) return 1;
    int32_t next = kStatusRefreshSeconds - now % kStatusRefreshSeconds;
    auto dueIn = [&next](int64_t seconds) {
        next = static_cast<int32_t>(std::clamp<int64_t>(seconds, 1, next));
    };
    const int32_t idle = secondsSince(door.state.lastActivity, now);
    dueIn(int64_t{kIdleLimitSeconds} + 1 - idle);
    if (in.timeout != 0) dueIn(in.timeout + 1 - secondsSince(in.entry, now));
    if (remote) {
        for (const RefreshWindow& window : kRefreshWindows) {
            if (idle >= window.first && idle <= window.last) dueIn(1);
            if (idle < window.first) dueIn(window.first - idle);
        }
    }
    return next;
}

// Milliseconds to the start of the second secondsToNextDuty names.
int msToNextDuty(const Door& door, const InputLine& in) {
    return door.clock->msToNextSecond() + (secondsToNextDuty(door, in) - 1) * 1000;
}

// The door's own limits, once a pass. Both end the visit as a dropped line does: the game
// keeps a set under way, as its own prompt time-out and play minutes keep it.
MaybeEnding checkIdleAndTime(Door& door, int32_t lastActivity) {
    const int32_t now = secondsOfDay(door);
    if (lastActivity < 1) {
        lastActivity = now;
        door.state.lastActivity = now;
    }
    const int32_t idle = secondsSince(lastActivity, now);
    if (idle > kIdleLimitSeconds) return Ending::IdleTimeout;
    if (door.caller.minutesRemaining < 2) return Ending::TimeUp;
    placeConsoleCursor(door);
    // A long silence may be a line that needs waking: the port is looked at again, in every
    // pass of these windows.
    if (!door.caller.localMode && inRefreshWindow(idle)) return refreshCallerLine(door);
    return std::nullopt;
}

}  // namespace

int32_t secondsOfDay(const Door& door) {
    return clockSecondsOfDay(*door.clock);
}

int32_t secondsSince(int32_t earlier, int32_t later) {
    const int32_t difference = later - earlier;
    return difference < 0 ? difference + kSecondsPerDay : difference;
}

int32_t keyCode(std::string_view key) {
    int32_t code = 0;
    if (!key.empty()) code = static_cast<uint8_t>(key[0]);
    if (key.size() > 1) code += 256 * static_cast<uint8_t>(key[1]);
    return code;
}

InputResult getInput(Door& door, const InputOptions& options) {
    InputLine in;
    in.typed.maxLength = options.maxLength;
    in.timeout = std::llabs(int64_t{options.timeout});
    in.typed.echoColours = options.echoColours;
    in.typed.endAtMaximum = options.endAtMaximum;
    in.typed.echo = options.echo;
    door.state.inputBuffer.clear();
    // A send found the line gone since the last wait: the visit ends here.
    if (callerGone(door)) return {.ending = Ending::CallerGone};
    in.entry = secondsOfDay(door);
    door.state.lastActivity = in.entry;

    displayText(door, options.prompt, options.promptColours, options.promptAt, {.markup = true});
    // Typing starts after the prompt: backspacing into the first line comes back to there.
    in.typed.startColumn = door.display.cursorColumn;
    const CallerPrompt callerPrompt(door);

    for (;;) {
        if (const MaybeEnding ending = checkIdleAndTime(door, door.state.lastActivity))
            return {.ending = ending};
        refreshStatusRows(door, in);

        const bool remote = !door.caller.localMode;
        if (callerGone(door)) return {.ending = Ending::CallerGone};
        const std::string key = consoleReadKey(door.console);
        if (door.state.chatActive && consoleAttachedSysopLeft(door.console))
            return {.answer = kEscapeText};  // the chat's sysop has gone: it ends
        // A console character wins the pass; the caller's wait in the line for the next one.
        const bool consoleTypes = key.size() == 1 && editsLine(static_cast<uint8_t>(key[0]));
        const bool remoteTyped = remote && !consoleTypes && lineDataWaiting(door.line);
        const Edit edited = consoleTypes  ? editLine(door, in.typed, static_cast<uint8_t>(key[0]))
                            : remoteTyped ? takeCallerBytes(door, in.typed)
                                          : Edit::Goes;
        if (edited == Edit::Ends) break;

        if (!key.empty()) {
            door.state.lastActivity = secondsOfDay(door);
            if (key == kEscapeText && door.state.chatActive) return {.answer = kEscapeText};
            if (const MaybeEnding ending = serveSysopKey(door, in, keyCode(key)))
                return {.ending = ending};
        }
        if (in.timeout != 0 && secondsSince(in.entry, secondsOfDay(door)) > in.timeout)
            return {.timedOut = true};
        if (!remoteTyped && key.empty())
            waitForInput(*door.clock, door.line, door.console, msToNextDuty(door, in));
    }

    if (door.state.noNewLineAfterInput)
        door.state.noNewLineAfterInput = false;
    else
        newLines(door, 1);
    door.state.inputBuffer = joinedLine(in.typed);
    return {.answer = door.state.inputBuffer};
}

namespace {

InputResult continuePrompt(Door& door, std::string_view ansiText, std::string_view plainText) {
    DisplayState& display = door.display;
    const int row = display.cursorRow;
    const int column = display.cursorColumn;
    const bool ansi = door.caller.ansi;
    if (display.cursorRow == 23)
        newLines(door, 1);
    else
        clearToLineEnd(door, {.row = 23, .column = 1});
    if (ansi) {
        displayText(door, ansiText, {.foreground = Colour::LightRed}, {.row = 23},
                    {.centred = true, .markup = true});
    } else {
        if (display.cursorRow < 23) newLines(door, 1);
        displayText(door, plainText, {.foreground = Colour::White}, {}, {}, {.newLine = true});
    }
    door.state.noNewLineAfterInput = true;
    InputResult result = getInput(door, {.maxLength = 1, .echo = false});
    // Spent even when the wait ended early (ESC in a chat), so no later answer loses its line.
    door.state.noNewLineAfterInput = false;
    if (result.ending) return result;
    if (ansi) {
        clearToLineEnd(door, {.row = 23, .column = 1});
        // Back to where the text stood before the prompt took row 23.
        const bool scrolled = row == 23;
        display.cursorRow = row;
        display.cursorColumn = scrolled ? 1 : column;
    }
    return result;
}

}  // namespace

void dropTypeAhead(Door& door) {
    lineFlushInput(door.line);
}

MaybeEnding pressEnter(Door& door) {
    return continuePrompt(door,
                          " Press (" + blinkingSpan(Colour::White, "ENTER") + ") to Continue ",
                          std::string(27, ' ') + " Press (ENTER) to Continue ")
        .ending;
}

InputResult pressEnterOrExit(Door& door) {
    return continuePrompt(door,
                          " Press (" + blinkingSpan(Colour::White, "ENTER") + ") to Continue or (" +
                              blinkingSpan(Colour::White, "E") + ") to Exit ",
                          std::string(20, ' ') + "Press (ENTER) to Continue or (E) to Exit");
}
