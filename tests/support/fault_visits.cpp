/*
 * Plays whole visits to the door under a plan of file faults and judges the files they leave
 * behind. A VisitCase supplies the starting files, the command line and the scripted answers;
 * runFaultVisit prepares them, runs the door with the plan in the global fileFaultPlan, and
 * collects the exit code, operation count and files. Files maps relative paths to contents, so
 * brokenFiles can hold a faulty run against both the starting files and a clean run. The plan is
 * shared state, so it is set just before the door runs and cleared right after.
 */
#include "support/fault_visits.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dropfile/pcboard_fixture.h"
#include "game/main_sequence.h"
#include "platform/files.h"
#include "records/player_file.h"
#include "records/player_record.h"
#include "records/running_month.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

// brokenFiles treats these three by rules of their own and does not ask for exactly the old or the
// clean content.
constexpr const char* kErrorLog = "TRELIS.ERR";
constexpr const char* kMonthLock = "LEXIDIE.LCK";
constexpr const char* kSysopLog = "LEXIDIE.LOG";

// The door lines for `dropFile`, then G1-G27: both bulletins and both hall-of-fame copies.
std::string doorConfig(const std::string& dropFile) {
    // The order is the meaning, since settings are read by position. These 16 lines plus the ten
    // and five below make 31: four door lines and the 27 of G1-G27.
    std::vector<std::string> lines = {
        dropFile,  "TEST BBS", "Jane",      "Sysop",         "0", "0", "3", "0", "Y", "0", "0",
        "TOP.TXT", "TOP.ANS",  "HOFCP.TXT", "bbs/HOFCP.ANS", "N"};
    for (int i = 0; i < 10; ++i) lines.push_back("000=00/00");
    for (int i = 0; i < 5; ++i) lines.push_back("XXXX/YYYY");
    return crlf(lines);
}

// Noon of `day` of the month `monthsBack` months before `start`.
LocalTime dayMonthsBefore(const LocalTime& start, int monthsBack, int day) {
    // Counting in whole months lets the subtraction cross a year. One month before January 2026
    // leaves remainder 11, which is month 12, and the division gives 2025.
    const int month = monthNumber(start) - monthsBack;
    return LocalTime{month / 12, month % 12 + 1, day, 12, 0, 0, 0};
}

// Last month's players: the next visit maintains the file and enters OWL.
std::string lastMonthsPlayers(const LocalTime& start) {
    // The 20th and 27th used below exist in every month, so the records carry real dates whatever
    // the start.
    const std::string month = twoDigits(dayMonthsBefore(start, 1, 1).month);
    return encodePlayerRecord(PlayerRecord{month, padRight("OWL", kPlayerNameLength), 300, 4,
                                           shortDateText(dayMonthsBefore(start, 1, 20)), 1}) +
           encodePlayerRecord(PlayerRecord{month, padRight("JOHN DOE", kPlayerNameLength), 123, 6,
                                           shortDateText(dayMonthsBefore(start, 1, 27)), 2});
}

// The hall of fame with the month before last's champion.
std::string oldHallOfFame(const LocalTime& start) {
    // For a start in March 2026 this gives the line "01/26  EARLIER".
    const LocalTime before = dayMonthsBefore(start, 2, 1);
    return "Hall of fame of the test\r\n" + twoDigits(before.month) + "/" +
           twoDigits(before.year % 100) + "  EARLIER\r\n";
}

// Places one roll in the given category of game 1, then leaves with Q at the next dice prompt and
// agrees to save. The two Enter steps answer two separate pauses on the way out.
std::vector<VisitStep> placeOneAndSave(char category) {
    return {{"Change Which Dice:", "0\r"},      {"Enter Category", std::string(1, category) + "\r"},
            {"Enter Game Number", "1\r"},       {"Change Which Dice:", "Q\r"},
            {"Save This Game?", "Y"},           {"Press (ENTER) to Continue", "\r"},
            {"Press (ENTER) to Continue", "\r"}};
}

// The number of games is not asked because a saved set is taken up again. Category 3 is used
// because the visit that made the save already filled 2.
std::vector<VisitStep> resumeAndSave() {
    std::vector<VisitStep> steps = {{"Want Instructions?", "N"}};
    for (const VisitStep& step : placeOneAndSave('3')) steps.push_back(step);
    return steps;
}

std::vector<VisitStep> newSetPlaceOneAndSave() {
    std::vector<VisitStep> steps = {{"Want Instructions?", "N"}, {"How Many Games", "1\r"}};
    for (const VisitStep& step : placeOneAndSave('2')) steps.push_back(step);
    return steps;
}

// Kept apart from the list in faultVisits because its outcome is the starting point of the resumed
// visit there.
const VisitCase kDoorSysFirst = {
    "DOOR.SYS, a game set saved",
    false,
    "door.cfg /FD",
    {},
    [](const LocalTime&) {
        return Files{{"door.cfg", doorConfig("DOOR.SYS")}, {"DOOR.SYS", visitDoorSys()}};
    },
    newSetPlaceOneAndSave()};

Files pcboardSeed(const LocalTime& start) {
    std::string pcboard = pcboardRecord();
    put(pcboard, 84, "JOHN DOE                 ");
    // The filler bytes after the system record and before the user's record, which starts at
    // offset 400 of USERS, are there to be preserved: overwriting them would match neither the old
    // file nor a proper clean one.
    return {{"door.cfg", doorConfig("PCBOARD.SYS")},
            {"PCBOARD.SYS", pcboard + std::string(128, '\x11')},
            {"PCBOARD.DAT", pcboardDat("USERS")},
            {"USERS", std::string(400, '\x22') + userRecord()},
            {"HONROL.ASC", oldHallOfFame(start)}};
}

bool isTemporary(const std::string& path) {
    return path.find(".lexidie-tmp.") != std::string::npos;
}

// Shows sizes only, which reveals a cut or emptied file without printing binary content. Two files
// of equal size but different content look alike here.
std::string shown(const Files& files, const std::string& path) {
    auto found = files.find(path);
    return found == files.end() ? "(none)" : std::to_string(found->second.size()) + " bytes";
}

// A missing file stays distinct from an empty one, and the comparisons in brokenFiles depend on
// that.
std::optional<std::string> contentOf(const Files& files, const std::string& path) {
    auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    return found->second;
}

// The error log: the old one with whole lines added.
bool logGrewByWholeLines(const std::string& before, const std::string& after) {
    // The old log must be an exact prefix, so a log that was shortened or rewritten fails here.
    if (after.compare(0, before.size(), before) != 0) return false;
    for (const std::string& line : splitLines(after.substr(before.size())))
        if (line.rfind("Trellis: ERROR # ", 0) != 0) return false;
    // The split lines do not show whether the last one was finished, so the closing CR LF is
    // checked on the text itself. A log with nothing added passes as it is.
    return after.size() == before.size() ||
           (after.size() >= 2 && after.compare(after.size() - 2, 2, "\r\n") == 0);
}

// The sysop's log: whole "LEXIDIE:" lines only (a failed append is cut back).
bool sysopLogOfWholeLines(const std::string& log) {
    // The mark may stand anywhere in the line, so text before it is accepted.
    for (const std::string& line : splitLines(log))
        if (line.find("LEXIDIE: ") == std::string::npos) return false;
    return log.empty() || log.back() == '\n';
}

}  // namespace

// Fills the twelve categories 2 to 9 and A to D of a single game, one roll each, so the game ends
// by itself and the script goes on to "Another Game?" without saving. That makes 2 + 12 * 3 + 3 =
// 41 steps.
std::vector<VisitStep> wholeGame() {
    std::vector<VisitStep> steps = {{"Want Instructions?", "N"}, {"How Many Games", "1\r"}};
    for (char key : std::string("23456789ABCD")) {
        steps.push_back({"Change Which Dice:", "0\r"});
        steps.push_back({"Enter Category", std::string(1, key) + "\r"});
        steps.push_back({"Enter Game Number", "1\r"});
    }
    steps.push_back({"Another Game?", "N"});
    steps.push_back({"Press (ENTER) to Continue", "\r"});
    steps.push_back({"Press (ENTER) to Continue", "\r"});
    return steps;
}

std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// DOOR.SYS is read by line position, so no line may be added or dropped; the caller's name is the
// tenth. The time left is given twice, as 3600 seconds and 60 minutes, and the two should agree.
std::string visitDoorSys() {
    return crlf({"COM1:", "38400", "8",        "1",           "38400",    "Y",        "N",
                 "N",     "N",     "JOHN DOE", "SPRINGFIELD", "555-1212", "555-1212", "SECRET",
                 "10",    "5",     "03/14/26", "3600",        "60",       "GR",       "24",
                 "N",     "1",     "1",        "12/31/99",    "5",        "Z",        "0",
                 "0",     "0",     "9999",     "01/01/80"});
}

Files filesBelow(const std::string& directory) {
    Files files;
    // Paths are stored relative to the directory so that runs in different places compare equal.
    // Folders are not recorded, so an empty one leaves no trace in the result.
    for (const auto& entry : fs::recursive_directory_iterator(directory)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        files[fs::relative(entry.path(), directory).string()] = content.str();
    }
    return files;
}

// Parent folders are made as needed and files of the same name are replaced; other files already
// in the directory stay.
void writeFilesInto(const std::string& directory, const Files& files) {
    for (const auto& [path, content] : files) {
        const fs::path target = fs::path(directory) / path;
        fs::create_directories(target.parent_path());
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out << content;
    }
}

const std::vector<VisitCase>& faultVisits() {
    static const std::vector<VisitCase> visits = {
        {"LOCAL, the month's maintenance, a game set saved",
         true,
         "door.cfg LOCAL",
         {},
         [](const LocalTime& start) {
             // bbs/README also brings the folder bbs into being, and the configuration sends one
             // hall-of-fame copy there.
             return Files{{"door.cfg", doorConfig("DOOR.SYS")},
                          {kPlayerFileName, lastMonthsPlayers(start)},
                          {"HONROL.ASC", oldHallOfFame(start)},
                          {"bbs/README", "the BBS's own folder\r\n"}};
         },
         newSetPlaceOneAndSave()},
        {"DOOR.SYS on /FD, the saved game resumed and saved again",
         false,
         "door.cfg /FD",
         {},
         [](const LocalTime& start) {
             // The saved game is made by really playing the first visit, with no faults planned
             // and the same start time. Each call of this seed therefore costs a full visit.
             const Files first = kDoorSysFirst.seed(start);
             return runFaultVisit(kDoorSysFirst, first, FileFaultPlan{}, "", start).files;
         },
         resumeAndSave()},
        {"PCBOARD.SYS on /FD, a whole game, the BBS's records written back",
         false,
         "door.cfg /FD",
         {{"PCBDAT", "PCBOARD.DAT"}},
         pcboardSeed,
         wholeGame()},
    };
    return visits;
}

VisitOutcome runFaultVisit(const VisitCase& visit, const Files& seed, const FileFaultPlan& plan,
                           const std::string& directory, const LocalTime& start) {
    Harness h;
    harnessInit(h, {.start = start, .local = visit.local, .directory = directory});
    // An empty directory means the harness's own, which gets the seed. A directory that is named
    // is used as it stands and the seed is ignored, so a visit can go on from the files of an
    // earlier one.
    if (directory.empty()) writeFilesInto(h.directory, seed);
    // Clears the caller the harness set up, so that the details have to come from the visit
    // itself.
    h.door.caller = CallerData{};
    h.door.commandLine = visit.commandLine;
    for (const auto& [name, value] : visit.environment) h.door.environment[name] = value;
    for (const VisitStep& step : visit.steps) {
        if (visit.local) {
            std::vector<std::string> keys;
            // The console takes separate keys, so "1\r" is handed over as two.
            for (char key : step.send) keys.emplace_back(1, key);
            expectConsole(h, step.expect, keys);
        } else {
            expectCaller(h, step.expect, step.send);
        }
    }
    if (!visit.local) {
        // The caller's terminal answers the ANSI question.
        auto screenFeed = h.caller.onSend;
        // The earlier handler is kept and called first, so the screen still follows the output.
        // The door's cursor query ESC[6n then gets the reply an ANSI terminal would send, here row
        // 1, column 1.
        h.caller.onSend = [screenFeed](Line& line, std::string_view bytes) {
            screenFeed(line, bytes);
            if (bytes.find("\x1b[6n") != std::string_view::npos) lineQueueInput(line, "\x1b[1;1R");
        };
    }
    VisitOutcome outcome;
    // Set only once the files and the script are ready, so the operation count covers the visit
    // alone. That count has to be copied out before the plan is cleared below.
    fileFaultPlan = plan;
    outcome.code = runLexidie(h.door, 7);
    outcome.operations = fileFaultPlan.operations;
    fileFaultPlan = FileFaultPlan{};
    // Read from the console screen, because a log that cannot be written cannot record its own
    // failure.
    outcome.logUnwritable =
        screenContains(h.door.console.screen, "TRELIS.ERR could not be written");
    outcome.files = filesBelow(directory.empty() ? h.directory : directory);
    return outcome;
}

std::string brokenFiles(const Files& before, const Files& clean, const Files& after) {
    std::vector<std::string> paths;
    // All three sets contribute paths, so a file that vanished or newly appeared is judged too.
    // Sorting first is what lets unique remove the repeats.
    for (const Files* files : {&before, &clean, &after})
        for (const auto& [path, content] : *files) paths.push_back(path);
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    std::string broken;
    for (const std::string& path : paths) {
        const std::optional<std::string> now = contentOf(after, path);
        bool whole = true;
        // Leftover temporary files and the lock are not counted as broken here; hasTemporaryFile
        // reports the former separately.
        if (isTemporary(path) || path == kMonthLock) {
            continue;
        } else if (path == kPlayerFileName) {
            // Only the length is checked, so a mixture of old and new records passes while a
            // partly written record does not. A missing file passes as well.
            whole = !now || now->size() % kPlayerRecordSize == 0;
        } else if (path == kSysopLog) {
            whole = !now || sysopLogOfWholeLines(*now);
        } else if (path == kErrorLog) {
            whole = now && logGrewByWholeLines(contentOf(before, path).value_or(""), *now);
            // Having no error log is accepted only if there was none before; one that disappeared
            // counts as broken.
            whole = whole || (!now && !contentOf(before, path));
        } else {
            // Anything between old and new is broken. Absence compares like content, so a file
            // missing before the visit or after a clean run may be missing here.
            whole = now == contentOf(before, path) || now == contentOf(clean, path);
        }
        if (!whole) {
            broken += path + ": " + shown(after, path) + " (old " + shown(before, path) + ", new " +
                      shown(clean, path) + "); ";
        }
    }
    return broken;
}

bool hasTemporaryFile(const Files& files) {
    for (const auto& [path, content] : files)
        if (isTemporary(path)) return true;
    return false;
}

size_t loggedErrors(const Files& before, const Files& after) {
    const std::string old = contentOf(before, kErrorLog).value_or("");
    const std::string now = contentOf(after, kErrorLog).value_or("");
    // The size test comes first because substr throws when its start lies beyond the end. A log
    // that did not grow counts as no new errors.
    return now.size() > old.size() ? splitLines(now.substr(old.size())).size() : 0;
}
