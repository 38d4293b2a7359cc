// Door start-up: the system check, the command line, the door's lines of the configuration
// file, the caller from the drop file (or the local fill), the status rows.
//
// The command line is matched upper-cased, but paths are opened as given: on Linux the BBS
// and the sysop name files in whatever case they like. Switches are looked for after the
// first word, which is the configuration path and may itself hold slashes.
#include "door/start.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "display/status_line.h"
#include "door/caller_line.h"
#include "door/door.h"
#include "door/door_locations.h"
#include "door/draw.h"
#include "door/sysop_notice.h"
#include "door/sysop_terminal.h"
#include "dropfile/drop_file.h"
#include "dropfile/drop_file_locations.h"
#include "dropfile/line_reading.h"
#include "dropfile/pcboard_record.h"
#include "dropfile/userinfo_dat.h"
#include "dropfile/users_sys.h"
#include "platform/file_errors.h"
#include "platform/files.h"
#include "platform/line.h"
#include "platform/runtime_error.h"

namespace {

constexpr uint8_t kPlainAttribute = makeAttribute({.foreground = Colour::LightGray});
constexpr size_t kDoorLines = 4;
constexpr size_t kGtuserDoorLines = 6;

// --- The local screen: messages before the caller's line is open.

void localBeep(Door& door) {
    consoleWrite(door.console, "\a");
}

void localClear(Door& door) {
    screenClear(door.console.screen, kPlainAttribute);
    consoleWrite(door.console, "\x1b[1;1H");
}

void localLine(Door& door, const std::string& text) {
    consoleWrite(door.console, text + "\r\n");
}

// --- The command line.

void readSwitches(Door& door) {
    if (commandLineHasSwitch(door, "/FD")) door.state.bbsHandsOverLine = true;
    if (commandLineHasSwitch(door, "/UTF8")) door.state.utf8Caller = true;
}

// --- The door configuration file.

std::vector<std::string> readConfigLines(FileOperations& disk, const std::string& path) {
    // The sysop names it on the command line: a link to a shared file is theirs to make, so one
    // of the door's own user or root is followed, in the door folder too.
    return splitLines(
        readWholeFile(disk, existingFile(path, kLocDoorConfig), kLocDoorConfig, Links::Trusted));
}

const std::string& nextConfigLine(ConfigReader& config) {
    if (config.next >= config.lines.size())
        throw RuntimeError{kErrInputPastEnd, kLocDoorConfig,
                           config.path + " has " + std::to_string(config.lines.size()) +
                               " lines; a door configuration file starts with 4 (drop file, "
                               "BBS name, sysop's first and last name), then the game's 27"};
    return config.lines[config.next++];
}

// Each token's first occurrence, found in any letter case, replaced by its variable.
std::string replaceTokens(const Door& door, std::string path) {
    static const char* const kTokens[][2] = {{"%PCBDRIVE%", "PCBDRIVE"},
                                             {"%PCBDIR%", "PCBDIR"},
                                             {"%PCBNODE%", "PCBNODE"},
                                             {"%WCNODEID%", "WCNODEID"}};
    for (const auto& [token, variable] : kTokens) {
        const size_t at = upperCase(path).find(token);
        if (at != std::string::npos)
            path.replace(at, std::string(token).size(), environmentValue(door, variable));
    }
    return path;
}

// Lines 1 to 4: the drop file, the BBS name, the sysop's names. The names reach the caller,
// the console, the hall of fame and the sysop's log, so no control character of the file
// goes with them.
void readDoorLines(Door& door) {
    ConfigReader& config = door.config;
    CallerData& caller = door.caller;
    caller.dropFilePath = replaceTokens(door, trimSpaces(nextConfigLine(config)));
    caller.configBbsName = trimSpaces(blankControls(nextConfigLine(config)));
    caller.sysopFirstName = trimSpaces(blankControls(nextConfigLine(config)));
    caller.sysopLastName = trimSpaces(blankControls(nextConfigLine(config)));
    caller.sysopName = caller.sysopFirstName + " " + caller.sysopLastName;
}

// GTUSER.BBS lines 5 and 6, when the file has them: the port and the node, at least 1.
int16_t gtuserLine(ConfigReader& config, const char* what) {
    if (config.next >= config.lines.size()) return 1;
    const std::string& line = config.lines[config.next++];
    try {
        return std::max<int16_t>(number16(trimSpaces(line), kLocDoorConfig), 1);
    } catch (RuntimeError& error) {
        error.detail = config.path + " line " + std::to_string(config.next) + ": expected " + what +
                       ", found \"" + trimSpaces(line) + "\"";
        throw;
    }
}

// "/CD": the configuration file's folder is the door folder, for a BBS that cannot set a
// door's folder (the files the game keeps are then found beside the configuration).
void openConfig(Door& door, const std::string& path) {
    door.config.path = path;
    door.config.lines = readConfigLines(*door.disk, path);
    door.config.next = 0;
    door.config.open = true;
    if (commandLineHasSwitch(door, "/CD")) enterFolderOf(existingPath(path), kLocDoorConfig);
}

// --- The failures of start-up.

MaybeEnding requireSystemVersion(Door& door) {
    const int major = std::max(door.systemMajorVersion, 1);
    if (major >= 3) return std::nullopt;
    localBeep(door);
    localClear(door);
    localLine(door, "");
    localLine(door, "This program requires the use of DOS 3.x and above!!");
    tellSysop(door, "the system reports version " + std::to_string(door.systemMajorVersion) + "." +
                        std::to_string(door.systemMinorVersion) + "; the door needs 3.0 or newer");
    localBeep(door);
    delaySeconds(door, 3);
    return Ending::SystemTooOld;
}

Ending noConfigurationFile(Door& door) {
    localClear(door);
    localBeep(door);
    showBanner(
        door, "ERROR!", "#", {.row = 8, .column = 20},
        makeAttribute({.foreground = Colour::White, .background = Colour::Red}, {.blink = true}));
    putOnConsole(door, "No Configuration file has been specified!",
                 {.foreground = Colour::LightGray}, {.row = 20, .column = 20});
    tellSysop(door,
              "no door configuration file named on the command line (lexidie --help shows how "
              "a BBS starts the door)");
    delaySeconds(door, 3);
    return Ending::NotStarted;
}

// "A, B, C" with `beforeLast` (" or ", ", or ") in place of the last ", ".
std::string namesJoined(std::span<const std::string> names, std::string_view beforeLast) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? beforeLast : ", ";
        text += names[i];
    }
    return text;
}

}  // namespace

std::vector<std::string> nameListLines(std::span<const std::string> names, size_t width) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = names.size(); i-- > 0;) {
        std::string word = names[i] + ",";
        if (i + 1 == names.size()) word = (names.size() > 1 ? "or " : "") + names[i] + ".";
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.insert(lines.begin(), line);
            line.clear();
        }
        line = line.empty() ? word : word + " " + line;
    }
    if (!line.empty()) lines.insert(lines.begin(), line);
    return lines;
}

namespace {

Ending unknownDropFile(Door& door) {
    localBeep(door);
    localLine(door, "");
    localLine(door, "Configuration error!  You must specify the path to one of the following:");
    // One column short of the screen's width, so no terminal wraps a line of its own.
    for (const std::string& line : nameListLines(dropFileNames(DropFileList::StartupHelp),
                                                 static_cast<size_t>(kScreenColumns - 1)))
        localLine(door, line);
    tellSysop(door, door.config.path + " line 1: \"" + door.caller.dropFilePath +
                        "\" is not a drop file the door reads; its name must end in " +
                        namesJoined(dropFileNames(DropFileList::RefusalNote), " or ") +
                        " (any letter case)");
    delaySeconds(door, 3);
    return Ending::NotStarted;
}

// A drop file missing or refused: the caller the BBS handed over on standard input and output is
// told in a line that the door cannot start; the reason is the sysop's (standard error,
// TRELIS.ERR). A serial port or a handle named by the refused file is not opened on its word.
void tellCallerDoorCannotStart(Door& door) {
    if (door.line.kind == LineKind::None) {
        if (!door.state.bbsHandsOverLine || !lineFdsUsable(0, 1)) return;
        LineOptions options;
        options.fromStdio = true;
        options.errorLocation = kLocSerialOpen;
        try {
            lineOpen(door.line, options);
        } catch (const RuntimeError&) {
            return;  // the refusal itself still reaches the sysop
        }
    }
    lineSendString(door.line, "\r\nThis door cannot start just now: please tell the sysop.\r\n");
}

// The file of `kind` that is missing: for USERINFO.DAT it may be the DOOR.SYS beside it.
std::string missingDropFilePath(const CallerData& caller, DropFileKind kind, int place) {
    if (kind == kDropUserinfoDat && place == kLocDoorSys) return doorSysBesideUserinfo(caller);
    return caller.dropFilePath;
}

// The caller's notice first (a BBS may redraw its menu the moment the door ends), then the
// screen and its pause, then the error the visit's top reports.
RuntimeError missingDropFile(Door& door, DropFileKind kind, int place) {
    tellCallerDoorCannotStart(door);
    showMissingDropFile(door);
    const std::string path = missingDropFilePath(door.caller, kind, place);
    return {missingFileError(path), place, "cannot open " + path + ": " + whyNotAFile(path)};
}

Ending shortPcboardSys(Door& door) {
    const std::string path = pcboardSysBesideUsersSys(door.caller);
    const int64_t size = fileSize(existingPath(path));
    tellSysop(door, size < 0 ? "cannot open " + path + ": " + whyNotAFile(path)
                             : path + " holds " + std::to_string(size) + " bytes, less than one " +
                                   std::to_string(kPcboardRecordBytes) + "-byte record");
    localBeep(door);
    localLine(door, "Error reading PCBOARD.SYS");
    delaySeconds(door, 4);
    return Ending::NotStarted;
}

// --- The caller.

MaybeEnding readCaller(Door& door) {
    CallerData& caller = door.caller;
    const DropFileKind kind = dropFileKindFor(upperCase(caller.dropFilePath));
    if (kind == kDropNone) return unknownDropFile(door);
    if (kind == kDropGtuserBbs) {
        caller.comPort = gtuserLine(door.config, "the serial port number");
        caller.node = gtuserLine(door.config, "the node number");
    }
    if (const int place = missingDropFilePlace(caller, kind); place != 0)
        throw missingDropFile(door, kind, place);
    if (kind == kDropUsersSys && pcboardSysTooShort(caller)) return shortPcboardSys(door);
    caller.pcbDatPath = environmentValue(door, "PCBDAT");
    try {
        readDropFile(*door.disk, caller, kind, door.clock->now());
    } catch (const RuntimeError&) {
        tellCallerDoorCannotStart(door);
        throw;
    }
    takeDoor32Socket(door);
    if (dropFileEndsRun(caller)) {
        tellSysop(door, caller.dropFilePath + " has no connect speed: no caller is on line");
        return Ending::NotStarted;
    }
    return std::nullopt;
}

// LOCAL with a configuration file: its game lines are still the sysop's settings.
void openLocalConfig(Door& door) {
    for (const std::string& word : commandLineWords(door.commandLine)) {
        if (upperCase(word) == "LOCAL" || !findFileAnyCase(word)) continue;
        openConfig(door, word);
        const std::string first = door.config.lines.empty() ? "" : trimSpaces(door.config.lines[0]);
        const size_t doorLines =
            endsWith(upperCase(first), "GTUSER.BBS") ? kGtuserDoorLines : kDoorLines;
        door.config.next = std::min(doorLines, door.config.lines.size());
        return;
    }
}

void initialiseState(Door& door) {
    const LocalTime now = door.clock->now();
    door.caller.timeAdjustment = 0;
    door.state.doorStartMinute = minuteOfDay(now);
    door.state.lastActivity = clockSecondsOfDay(*door.clock);
    door.display.cursorRow = 1;
    door.display.cursorColumn = 1;
}

}  // namespace

void showMissingDropFile(Door& door) {
    localClear(door);
    localBeep(door);
    putOnConsole(door, "Error reading System File!!", {.foreground = Colour::LightRed},
                 {.row = 19, .column = 20});
    delaySeconds(door, 3);
}

void fillLocalCaller(Door& door) {
    CallerData& caller = door.caller;
    const LocalTime now = door.clock->now();
    caller.userName = "SysOp";
    caller.firstName = "SysOp";
    caller.minutesLeft = 999;
    caller.timesOn = 1;
    caller.configBbsName = "Local";
    caller.comPort = 1;
    caller.isSysop = true;
    caller.localMode = true;
    caller.node = 1;
    caller.screenDisplay = true;
    caller.logonTime = hourMinuteText(now);
    caller.logonMinute = minuteOfDay(now);
    caller.lastDateOn = twoDigits(now.month) + twoDigits(now.day) + twoDigits(now.year % 100);
    caller.baudText = "LOCAL";
    caller.lockedRateText = "LOCAL";
    caller.ansi = true;
    caller.colour = true;
    caller.dropFileKind = kDropNone;
}

MaybeEnding doorStart(Door& door) {
    if (const MaybeEnding ending = requireSystemVersion(door)) return ending;
    initialiseState(door);
    readSwitches(door);
    if (localVisitAsked(door)) {
        fillLocalCaller(door);
        openLocalConfig(door);
    } else {
        const std::vector<std::string> given = commandLineWords(door.commandLine);
        if (given.empty()) return noConfigurationFile(door);
        openConfig(door, given.front());
        readDoorLines(door);
        if (const MaybeEnding ending = readCaller(door)) return ending;
    }
    CallerData& caller = door.caller;
    if (caller.firstName.empty()) {
        const size_t blank = caller.userName.find(' ');
        if (blank != std::string::npos) caller.firstName = caller.userName.substr(0, blank);
    }
    caller.localMode = localVisitAsked(door);
    statusClock(door);
    door.display.cursorRow = std::clamp(door.console.screen.row, 1, 23);
    door.display.cursorColumn = std::clamp(door.console.screen.column, 1, 80);
    openCallerLine(door);
    attachSysopTerminal(door);
    return std::nullopt;
}
