// The sysop key table. getInput hands over console keys only, so nothing the caller sends
// (escape sequences, high bytes, telnet commands) can reach an action here.
#include "door/sysop_keys.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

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

// A key changes something, toggles one of the caller's flags, or asks the prompt for more
// (the chat, the shell, F8). A key with a label stands on the legend's function-key row, in
// the table's order, with the state of its flag.
struct SysopKey {
    PcKey key;
    void (*change)(Door&) = nullptr;
    SysopKeyOutcome (*ask)(Door&) = nullptr;
    const char* label = nullptr;
    bool CallerData::*flag = nullptr;
    bool ownTerminalOnly = false;  // on the legend only where the key works: the door's terminal
};

// Home shows the legend, which is drawn from this table.
void toggleKeyLegend(Door& door);

constexpr SysopKey kSysopKeys[] = {
    {.key = PcKey::Up, .change = [](Door& d) { giveMinutes(d, +5); }},
    {.key = PcKey::Down, .change = [](Door& d) { giveMinutes(d, -5); }},
    {.key = PcKey::Left, .change = [](Door& d) { adjustLevel(d, -1); }},
    {.key = PcKey::Right, .change = [](Door& d) { adjustLevel(d, 1); }},
    {.key = PcKey::Home, .change = toggleKeyLegend},
    {.key = PcKey::F3, .label = "Print", .flag = &CallerData::printerOn},
    {.key = PcKey::F4, .label = "Page", .flag = &CallerData::pageBell},
    {.key = PcKey::F5, .ask = shellKey, .label = "Shell", .ownTerminalOnly = true},
    {.key = PcKey::F7, .label = "Alarm", .flag = &CallerData::callerAlarm},
    {.key = PcKey::F8, .ask = [](Door&) { return SysopKeyOutcome::SendBack; }, .label = "Dump"},
    {.key = PcKey::F9, .change = switchDisplay, .label = "Display"},
    {.key = PcKey::F10, .ask = chatKey, .label = "Chat"},
    {.key = PcKey::AltX, .change = [](Door& d) { toggleSysopMark(d, "X"); }},
    {.key = PcKey::AltN, .change = [](Door& d) { toggleSysopMark(d, "N"); }},
};

// The key came from the door's own terminal, where the shell is the sysop's.
bool atOwnTerminal(const Door& door) {
    return !door.console.keyFromAttached && sysopAtOwnTerminal(door);
}

// The legend of the keys that work where the sysop is.
std::vector<LegendKey> functionKeyLegend(const Door& door) {
    std::vector<LegendKey> legend;
    for (const SysopKey& key : kSysopKeys) {
        if (key.label == nullptr || (key.ownTerminalOnly && !atOwnTerminal(door))) continue;
        std::optional<bool> toggle;
        if (key.flag != nullptr) toggle = door.caller.*key.flag;
        legend.push_back({.key = key.key, .label = key.label, .toggle = toggle});
    }
    return legend;
}

void toggleKeyLegend(Door& door) {
    toggleHelpLine(door, functionKeyLegend(door));
}

// A BBS toggle, then the key legend with the new marks.
void toggleFlag(Door& door, bool& flag) {
    flag = !flag;
    door.display.helpLineShown = false;
    toggleKeyLegend(door);
}

}  // namespace

SysopKeyOutcome handleSysopKey(Door& door, int32_t code) {
    for (const SysopKey& key : kSysopKeys) {
        if (pcKeyCode(key.key) != code) continue;
        if (key.ask != nullptr) return key.ask(door);
        if (key.flag != nullptr)
            toggleFlag(door, door.caller.*key.flag);
        else
            key.change(door);
        return SysopKeyOutcome::Done;
    }
    return SysopKeyOutcome::Done;
}
