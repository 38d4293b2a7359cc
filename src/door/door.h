// The door runtime's records and platform handles for one run.
//
// Nothing is global: a test builds a Door, runs a whole visit in-process and inspects every
// record afterwards.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "display/display_context.h"
#include "display/display_state.h"
#include "door/caller_keys.h"
#include "dropfile/caller_data.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/error_locations.h"
#include "platform/file_operations.h"
#include "platform/line.h"
#include "platform/system_clock.h"

struct DoorState {
    int doorStartMinute = 0;  // minute of the day the door started
    int32_t lastActivity = 0;
    bool bbsHandsOverLine = false;  // "/FD": the caller's line is standard input and output
    std::string inputBuffer;        // the last line typed
    bool noNewLineAfterInput = false;
    bool chatActive = false;
    std::string programName;
    std::string versionText;
    bool gameSetUnderWay = false;  // set by the game while a game set is played (the listing)
    bool utf8Caller = false;       // "/UTF8": bytes above 127 reach the caller as UTF-8 characters
    CallerKeys callerKeys;         // an escape sequence or UTF-8 character may span two reads
};

// The door configuration file, read at start-up and left "open" on the first game line.
struct ConfigReader {
    bool open = false;
    std::string path;
    std::vector<std::string> lines;
    size_t next = 0;
};

struct Door {
    CallerData caller;
    DoorState state;
    DisplayState display;
    Clock* clock = &systemClock();                   // a test gives the door a clock of its own
    FileOperations* disk = &systemFileOperations();  // and file operations of its own
    Console console;
    Line line;
    // What the caller's terminal shows, kept from every byte sent: with the console display
    // off the console's cells are not kept, and a chat or shell restores the caller from this.
    Screen callerImage;
    ConfigReader config;
    std::string commandLine;  // as given, words joined by blanks
    // The variables the door reads: these first (a test's), then the process's own block,
    // which the program points to rather than copies.
    std::map<std::string, std::string> environment;
    char** processEnvironment = nullptr;
    int systemMajorVersion = 6;  // the running system's version, from the platform
    int systemMinorVersion = 0;
    // The real program offers its console on a socket; in-process tests do not unless asked.
    bool offersConsole = false;
    // The numbered steps of the layers above the door, as their errors are named to the sysop
    // (the game gives its own and the records').
    std::vector<std::span<const ErrorPlace>> placesAbove;

    // The display layer's view of this run's screens, line and caller.
    operator DisplayContext();
};

// The command line's words, split at blanks.
std::vector<std::string> commandLineWords(const std::string& commandLine);
// A switch counts only as a whole word, in any letter case: "LOCAL" inside a configuration
// path such as /usr/local/door.cfg or LOCALS.CFG is part of the path, not a switch.
bool commandLineHasSwitch(const Door& door, const std::string& name);
// A local (sysop) visit: the word LOCAL on the command line, and nothing else. A drop file's
// local marker is no proof of who sits at the terminal; its caller is on standard input and
// output like a "/FD" caller.
bool localVisitAsked(const Door& door);
std::string environmentValue(const Door& door, const std::string& name);
