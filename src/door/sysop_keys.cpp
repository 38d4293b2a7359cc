// The sysop key table. getInput hands over console keys only, so nothing the caller sends
// (escape sequences, high bytes, telnet commands) can reach an action here.
#include "door/sysop_keys.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "display/status_line.h"
#include "door/chat.h"
#include "door/console_display.h"
#include "door/door.h"
#include "door/draw.h"
#include "door/shell.h"
#include "dropfile/drop_file.h"

namespace {

// Key codes: scan code x 256.
constexpr int32_t kCursorUp = 0x4800;
constexpr int32_t kCursorDown = 0x5000;
constexpr int32_t kCursorLeft = 0x4B00;
constexpr int32_t kCursorRight = 0x4D00;
constexpr int32_t kHome = 0x4700;
constexpr int32_t kF3 = 0x3D00;
constexpr int32_t kF4 = 0x3E00;
constexpr int32_t kF5 = 0x3F00;
constexpr int32_t kF7 = 0x4100;
constexpr int32_t kF8 = 0x4200;
constexpr int32_t kF9 = 0x4300;
constexpr int32_t kF10 = 0x4400;
constexpr int32_t kAltX = 0x2D00;
constexpr int32_t kAltN = 0x3100;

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
// own terminal.
MaybeEnding shellKey(Door& door) {
    if (!door.console.keyFromAttached) return sysopShell(door);
    if (!door.caller.screenDisplay) return std::nullopt;
    const std::string notice = " F5: no shell from an attached console; use your own.";
    putOnConsole(door, notice + std::string(kScreenColumns - notice.size(), ' '),
                 {.foreground = Colour::Black, .background = Colour::LightGray},
                 {.row = 25, .column = 1});
    return std::nullopt;
}

MaybeEnding chatKey(Door& door) {
    if (door.state.chatActive) return std::nullopt;
    return sysopChat(door);
}

// The keys that only change something; the chat, the shell and F8 may end the visit.
struct SysopKey {
    int32_t code;
    void (*change)(Door&) = nullptr;
    MaybeEnding (*interrupt)(Door&) = nullptr;
};

constexpr std::array<SysopKey, 14> kSysopKeys = {{
    {kCursorUp, [](Door& d) { giveMinutes(d, +5); }},
    {kCursorDown, [](Door& d) { giveMinutes(d, -5); }},
    {kCursorLeft, [](Door& d) { adjustLevel(d, -1); }},
    {kCursorRight, [](Door& d) { adjustLevel(d, 1); }},
    {kHome, [](Door& d) { toggleHelpLine(d); }},
    {kF3, [](Door& d) { toggleFlag(d, d.caller.printerOn); }},
    {kF4, [](Door& d) { toggleFlag(d, d.caller.pageBell); }},
    {kF5, nullptr, shellKey},
    {kF7, [](Door& d) { toggleFlag(d, d.caller.callerAlarm); }},
    {kF8, nullptr, [](Door&) -> MaybeEnding { return Ending::SysopSentBack; }},
    {kF9, [](Door& d) { switchDisplay(d); }},
    {kF10, nullptr, chatKey},
    {kAltX, [](Door& d) { toggleSysopMark(d, "X"); }},
    {kAltN, [](Door& d) { toggleSysopMark(d, "N"); }},
}};

}  // namespace

MaybeEnding handleSysopKey(Door& door, int32_t code) {
    for (const SysopKey& key : kSysopKeys) {
        if (key.code != code) continue;
        if (key.interrupt != nullptr) return key.interrupt(door);
        key.change(door);
        return std::nullopt;
    }
    return std::nullopt;
}
