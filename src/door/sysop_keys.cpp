// The sysop key table. getInput hands over console keys only, so nothing the caller sends
// (escape sequences, high bytes, telnet commands) can reach an action here.
#include "door/sysop_keys.h"

#include <algorithm>
#include <limits>
#include <string>

#include "display/status_line.h"
#include "door/console_display.h"
#include "door/door.h"
#include "door/draw.h"
#include "door/sysop_terminal.h"
#include "dropfile/drop_file.h"
#include "platform/pc_keys.h"

namespace {

bool pcboardFamily(const Door& door) {
    return door.caller.dropFileKind == kDropPcboardSys || door.caller.dropFileKind == kDropUsersSys;
}

// Minutes given to the caller (taken, when negative). However often a key is hit, the
// adjustment and the minutes left it leads to stay within their 16 bits (a wrapped count
// would throw the caller out as out of time).
void giveMinutes(Door& door, int minutesMore) {
    constexpr int widest = std::numeric_limits<int16_t>::max();
    const int lowest =
        std::max<int>(std::numeric_limits<int16_t>::min(), door.caller.minutesLeft - widest);
    // The adjustment counts as time used: more time is a lower adjustment.
    int adjusted = door.caller.timeAdjustment - minutesMore;
    if (adjusted < lowest) adjusted = lowest;
    if (adjusted > widest) adjusted = widest;
    door.caller.timeAdjustment = static_cast<int16_t>(adjusted);
    statusClock(door);
}

// The level stays within what the drop file can take back, so the write-back never fails on
// it; a level the BBS handed over outside that range only moves towards it.
void adjustLevel(Door& door, int32_t step) {
    const SecurityLevelRange range = securityLevelRange(door.caller.dropFileKind);
    const int64_t level = door.caller.securityLevel;
    const int64_t next = std::clamp<int64_t>(level + step, range.lowest, range.highest);
    if ((step > 0 && next > level) || (step < 0 && next < level))
        door.caller.securityLevel = static_cast<int32_t>(next);
    statusClock(door);
}

// A BBS toggle, then the key legend with the new marks.
void toggleFlag(Door& door, bool& flag) {
    flag = !flag;
    door.display.helpLineShown = false;
    toggleHelpLine(door);
}

// The sysop's mark for the BBS: the letter, or a blank when it was that letter already.
void toggleSysopMark(Door& door, const char* letter) {
    if (!pcboardFamily(door)) return;
    door.caller.sysopFlagChar = door.caller.sysopFlagChar == letter ? " " : letter;
    if (door.caller.screenDisplay) statusClock(door);
}

void switchDisplay(Door& door) {
    if (door.caller.screenDisplay)
        consoleDisplayOff(door);
    else
        consoleDisplayOn(door);
}

// The sysop at an attached console has a shell of their own; the door's is only for its
// own terminal, never for the caller's line (and nothing shown then hints at it).
SysopKeyOutcome shellKey(Door& door) {
    if (!door.console.keyFromAttached)
        return sysopAtOwnTerminal(door) ? SysopKeyOutcome::Shell : SysopKeyOutcome::Done;
    if (!door.caller.screenDisplay) return SysopKeyOutcome::Done;
    const std::string notice = " F5: no shell from an attached console; use your own.";
    putOnConsole(door, notice + std::string(kScreenColumns - notice.size(), ' '),
                 {.foreground = Colour::Black, .background = Colour::LightGray},
                 {.row = 25, .column = 1});
    return SysopKeyOutcome::Done;
}

SysopKeyOutcome chatKey(Door& door) {
    return door.state.chatActive ? SysopKeyOutcome::Done : SysopKeyOutcome::Chat;
}

// A key either changes something, or asks the prompt for more (the chat, the shell, F8).
struct SysopKey {
    PcKey key;
    void (*change)(Door&) = nullptr;
    SysopKeyOutcome (*ask)(Door&) = nullptr;
};

constexpr SysopKey kSysopKeys[] = {
    {PcKey::Up, [](Door& d) { giveMinutes(d, +5); }},
    {PcKey::Down, [](Door& d) { giveMinutes(d, -5); }},
    {PcKey::Left, [](Door& d) { adjustLevel(d, -1); }},
    {PcKey::Right, [](Door& d) { adjustLevel(d, 1); }},
    {PcKey::Home, [](Door& d) { toggleHelpLine(d); }},
    {PcKey::F3, [](Door& d) { toggleFlag(d, d.caller.printerOn); }},
    {PcKey::F4, [](Door& d) { toggleFlag(d, d.caller.pageBell); }},
    {PcKey::F5, nullptr, shellKey},
    {PcKey::F7, [](Door& d) { toggleFlag(d, d.caller.callerAlarm); }},
    {PcKey::F8, nullptr, [](Door&) { return SysopKeyOutcome::SendBack; }},
    {PcKey::F9, [](Door& d) { switchDisplay(d); }},
    {PcKey::F10, nullptr, chatKey},
    {PcKey::AltX, [](Door& d) { toggleSysopMark(d, "X"); }},
    {PcKey::AltN, [](Door& d) { toggleSysopMark(d, "N"); }},
};

}  // namespace

SysopKeyOutcome handleSysopKey(Door& door, int32_t code) {
    for (const SysopKey& key : kSysopKeys) {
        if (pcKeyCode(key.key) != code) continue;
        if (key.ask != nullptr) return key.ask(door);
        key.change(door);
        return SysopKeyOutcome::Done;
    }
    return SysopKeyOutcome::Done;
}
