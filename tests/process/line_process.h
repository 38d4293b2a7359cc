// The built door started for real on a caller's line, for the line tests: a visit directory
// with the data files, a door configuration file and a drop file; the door process with the
// fds it inherits; and the caller's end of the line with a model of the caller's screen.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "support/temp_directory.h"

// A temporary directory holding everything one door run needs.
struct VisitDirectory : TempDirectory {
    VisitDirectory() : TempDirectory("lexidie-visit", true) {}
    // Files named like a saved game (eight letters, a dot, three digits).
    std::vector<std::string> savedGames() const;
};

// The door configuration file: the four door lines for `dropFile`, then the game's lines.
std::string doorConfiguration(const std::string& dropFile);
// doorConfiguration with game line `n` (1-based) replaced.
std::string configWithGameLine(const std::string& dropFile, int n, const std::string& text);
// A DOOR.SYS for a remote caller on COM1 at 38400 with 60 minutes left.
std::string doorSys();
// True when `written` is the CR LF DOOR.SYS `bbs` as the door writes back a visit of seconds:
// byte for byte as it was, or with one minute less on line 19 and line 18 agreeing.
bool doorSysBackAfterSeconds(const std::string& bbs, const std::string& written);
// A DOOR32.SYS of comm type `type` naming `handle`.
std::string door32Sys(int type, int handle);

struct DoorProcess {
    pid_t pid = -1;
    std::optional<int> exitCode;  // set once it has ended with exit()
    bool signalled = false;
};

// Starts the built binary in `directory` with `arguments`. `fds` maps the child's fd numbers
// to fds of ours (every other fd is closed in the child); `environment` is added to ours.
DoorProcess startDoor(const VisitDirectory& directory, const std::vector<std::string>& arguments,
                      const std::map<int, int>& fds,
                      const std::map<std::string, std::string>& environment = {});
// Waits up to `ms` for the door to end; true when it has.
bool waitForExit(DoorProcess& door, int ms);
void killDoor(DoorProcess& door);
// A connection to the console socket a running door offers at `path`, or -1. Only system
// calls, so a forked child may use it.
int connectConsole(const std::string& path);

// The caller's end of the line: what comes in is shown on `screen`; a telnet caller undoes
// the doubled 255. The terminal answers the cursor-position request, as an ANSI terminal does.
struct CallerEnd {
    int fd = -1;
    bool telnet = false;
    bool utf8 = false;  // a "/UTF8" caller: what comes is decoded before it is shown
    std::string pendingUtf8;
    Screen screen;
    std::string received;
    CallerEnd(int fd, bool telnet);
    ~CallerEnd();
    CallerEnd(const CallerEnd&) = delete;
    CallerEnd& operator=(const CallerEnd&) = delete;
    void send(const std::string& bytes);
    void hangUp();
    // Reads and shows what comes until `done` holds, up to `ms`; true when it held.
    bool waitUntil(const std::function<bool(const CallerEnd&)>& done, int ms);
    bool waitFor(const std::string& text, int ms = 8000);
    bool shows(const std::string& text) const;
};
