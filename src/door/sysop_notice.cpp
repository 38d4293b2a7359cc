// Words for the sysop: each logged error's step and meaning, and the one-line notice.
#include "door/sysop_notice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <span>
#include <string>
#include <utility>

#include "door/door.h"
#include "door/door_locations.h"
#include "dropfile/drop_file_locations.h"
#include "platform/error_locations.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "platform/same_file.h"
#include "platform/text.h"

namespace {

// What each error number the door raises means, as a sysop reads it.
constexpr std::array<std::pair<int, const char*>, 14> kMeanings = {{
    {5, "a value the door cannot use"},
    {6, "a number too large for its field"},
    {52, "the file is not open"},
    {53, "the file is not there"},
    {54, "the file cannot be used that way"},
    {57, "the system reported an input/output error"},
    {61, "the disk is full"},
    {62, "the file ends too early"},
    {63, "a record number outside the file"},
    {64, "not a usable file name"},
    {68, "the device cannot be used"},
    {70, "permission denied, or another node holds the file locked"},
    {75, "a directory where a file was expected, or a path that cannot be reached"},
    {76, "a directory on the path is missing"},
}};

// Looks the number up in the table; one it lacks gets the platform's errorMessage text instead. 53
// gives "the file is not there".
std::string meaning(int number) {
    for (const auto& [code, text] : kMeanings)
        if (code == number) return text;
    return errorMessage(number);
}

// An empty path leaves just the general words, so a failure before the path is set still reads as
// a sentence.
std::string dropFileSubject(const Door& door) {
    const std::string& path = door.caller.dropFilePath;
    return path.empty() ? "the drop file" : "the drop file " + path;
}

// The step a location number stands for.
std::string subject(const Door& door, int location) {
    switch (location) {
        case kLocDoorConfig:
            return "the door configuration file " + configFileName(door);
        case kLocCallinfo:
        case kLocDoorSys:
        case kLocDorinfo:
        case kLocGtuser:
        case kLocPcboardSys:
        case kLocUsersSys:
        case kLocDoor32Sys:
        case kLocTribbs:
        case kLocUserinfo:
        case kLocSfdoors:
        case kLocChain:
            return dropFileSubject(door);
        case kLocPcboardDat:
            return "PCBOARD.DAT (set PCBDAT to name it)";
        case kLocUsersFile:
            return "the BBS user file named in PCBOARD.DAT";
        case kLocDropFileWrite:
            return "writing back " + dropFileSubject(door);
        case kLocSerialOpen:
            return "the caller's line";
        case kLocErrorLog:
            return "TRELIS.ERR";
        case kLocTextFile:
            return "a text file shown to the caller";
        default:
            break;
    }
    for (std::span<const ErrorPlace> layer : door.placesAbove)
        for (const ErrorPlace& place : layer)
            if (place.location == location)
                return std::string(place.subject) +
                       (place.namesDoorConfig ? " " + configFileName(door) : "");
    return "the door";
}

// Works byte by byte on a copy. Where char is signed, bytes from 0x80 up are negative and the
// first test catches them; where it is unsigned, the second does. A line end inside the text also
// becomes '?', so a notice stays one line.
std::string printable(const std::string& text) {
    std::string shown = text;
    for (char& c : shown)
        if (c < 0x20 || c > 0x7e) c = '?';
    return shown;
}

}  // namespace

bool standardErrorIsCallers(const Door& door) {
    const Line& line = door.line;
    // An open line settles the question by itself; standard input and output are compared only
    // while there is none.
    if (line.kind != LineKind::None)
        return sameFile(STDERR_FILENO, line.inFd) || sameFile(STDERR_FILENO, line.outFd);
    // Has to come before the comparison below: in a LOCAL run standard error is often the same
    // terminal as standard input, and would be taken for a caller's.
    if (localVisitAsked(door)) return false;
    return sameFile(STDERR_FILENO, STDIN_FILENO) || sameFile(STDERR_FILENO, STDOUT_FILENO);
}

namespace {

// Standard error reaches the sysop only: a LOCAL run's, a regular file, or a terminal other
// than the caller's line.
bool standardErrorIsSysops(const Door& door) {
    if (localVisitAsked(door)) return true;
    struct stat info {};
    if (fstat(STDERR_FILENO, &info) != 0) return false;
    if (S_ISREG(info.st_mode)) return true;
    return isatty(STDERR_FILENO) == 1 && !standardErrorIsCallers(door);
}

}  // namespace

void tellSysop(const Door& door, const std::string& text) {
    const std::string line = "LEXIDIE: " + printable(text) + "\n";
    if (!localVisitAsked(door)) {
        const LocalTime now = door.clock->now();
        // The node is known once the drop file is read.
        const std::string node =
            door.caller.node > 0 ? "node " + std::to_string(door.caller.node) + " " : "";
        try {
            appendToFile(*door.disk, kSysopLog,
                         clockDateText(now) + " " + clockTimeText(now) + " " + node + line,
                         kLocErrorLog);
        } catch (const RuntimeError&) {
            // Standard error below, where it is the sysop's; else the line is lost rather
            // than shown to the caller.
        }
    }
    if (!standardErrorIsSysops(door)) return;
    // One write, so lines of nodes sharing a log do not mix; a failure has nowhere to go.
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
}

std::string errorNotice(const Door& door, int number, int location, const std::string& detail) {
    // A detail replaces both the step and the meaning. Without one, error 53 at kLocDictionary
    // begins "the dictionary LEXIDIE.DIC: the file is not there"; the bracket with number, message
    // and location follows in either case.
    const std::string what =
        detail.empty() ? subject(door, location) + ": " + meaning(number) : detail;
    return what + " (TRELIS.ERR: error " + std::to_string(number) + ", " + errorMessage(number) +
           ", in Line " + std::to_string(location) + ")";
}

std::string configFileName(const Door& door) {
    if (!door.config.path.empty()) return door.config.path;
    // With no path read yet, "DOOR.CFG LOCAL" gives "DOOR.CFG". Trimming first keeps a leading
    // space from yielding an empty word; without a space find returns npos and substr takes the
    // whole line.
    const std::string line = trimSpaces(door.commandLine);
    return line.substr(0, line.find(' '));
}
