// Whole visits run from a set of files, for the tests that fail or kill the door at each of
// its file operations in turn and then look at every file it left.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_operations.h"
#include "support/harness.h"

// Every file of a directory below it, by relative path.
using Files = std::map<std::string, std::string>;

Files filesBelow(const std::string& directory);
// The lines, each ended by CR LF.
std::string crlf(const std::vector<std::string>& lines);
// JOHN DOE's DOOR.SYS: 60 minutes left, ANSI graphics.
std::string visitDoorSys();
void writeFilesInto(const std::string& directory, const Files& files);

struct VisitStep {
    std::string expect;  // shown on the caller's screen (the console in a local run)
    std::string send;    // then typed
};

struct VisitCase {
    const char* name;
    bool local;
    std::string commandLine;
    std::vector<std::pair<std::string, std::string>> environment;
    // The files the visit starts from, for a visit starting at the given date.
    std::function<Files(const LocalTime&)> seed;
    std::vector<VisitStep> steps;
};

// LOCAL with monthly maintenance, admission, placements, a save and the bulletins; a
// DOOR.SYS caller on /FD resuming a saved game and saving it again; a PCBOARD.SYS caller on
// /FD playing a whole game, the drop file and the BBS user file written back.
const std::vector<VisitCase>& faultVisits();
// One game set of twelve placements played to the end, then the standings and the hall of fame.
std::vector<VisitStep> wholeGame();

struct VisitOutcome {
    int code = -1;
    Files files;
    int64_t operations = 0;
    bool logUnwritable = false;  // the console said TRELIS.ERR could not be written
};

// The visit in-process on the scripted harness (simulated clock from `start`, fixed dice),
// with `plan`, in a new temporary directory with the seed's files, or in `directory` as it is.
VisitOutcome runFaultVisit(const VisitCase& visit, const Files& seed, const FileFaultPlan& plan,
                           const std::string& directory = "",
                           const LocalTime& start = HarnessOptions{}.start);

// What is wrong with `after` as a state a visit from `before` may leave, `clean` being what
// the visit leaves when nothing fails: every file its old or its new version (the player file
// whole records, the error log whole lines added); temporary files are the next start-up's
// to remove. "" when nothing.
std::string brokenFiles(const Files& before, const Files& clean, const Files& after);

bool hasTemporaryFile(const Files& files);

// Lines the error log gained.
size_t loggedErrors(const Files& before, const Files& after);
