// Chat. Each chat line is one more getInput, entered from inside the interrupted one; both
// sides' keys land in it, and ESC at the console (seen by getInput) ends the chat. The
// interrupted prompt gets its screen, cursor and partial input back afterwards.
#include "door/chat.h"

#include <string>

#include "display/display.h"
#include "display/status_line.h"
#include "door/console_display.h"
#include "door/door.h"
#include "door/input.h"
#include "door/interruption.h"
#include "platform/clock.h"

namespace {

const std::string kChatEnded(1, '\x1b');

MaybeEnding chatLines(Door& door) {
    for (;;) {
        placeConsoleCursor(door);
        const InputResult line = getInput(door, {});
        if (line.ending) return line.ending;
        if (line.answer == kChatEnded) {
            placeConsoleCursor(door);
            return std::nullopt;
        }
    }
}

}  // namespace

MaybeEnding sysopChat(Door& door) {
    const bool displayBefore = door.caller.screenDisplay;
    const Interruption saved = beginInterruption(door);
    door.caller.screenDisplay = true;

    clearScreen(door);
    displayText(door, "Sysop CHAT active at " + hourMinuteText(door.clock->now()),
                {.foreground = Colour::White}, {}, {}, {.newLine = true});
    const int startMinute = minuteOfDay(door.clock->now());
    door.state.chatActive = true;
    door.display.cursorRow = 3;
    door.display.cursorColumn = 1;

    door.state.inputBuffer.clear();
    if (const MaybeEnding ending = chatLines(door)) return ending;

    door.state.inputBuffer.clear();
    newLines(door, 2);
    displayText(door, "Sysop CHAT ended at " + hourMinuteText(door.clock->now()),
                {.foreground = Colour::White}, {}, {}, {.newLine = true});
    int minutes = minuteOfDay(door.clock->now()) - startMinute;
    if (minutes < 0) minutes += 1440;
    door.caller.timeAdjustment = static_cast<int16_t>(door.caller.timeAdjustment - minutes);
    statusClock(door);
    door.state.chatActive = false;

    door.caller.screenDisplay = displayBefore;
    if (!displayBefore) blankConsole(door);

    if (const MaybeEnding ending = pressEnter(door)) return ending;
    endInterruption(door, saved);
    return std::nullopt;
}
