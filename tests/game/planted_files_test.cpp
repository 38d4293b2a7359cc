// Every file the door opens for itself, with a link (live or dangling), a FIFO or a folder
// planted in its place by another user of a door folder they can write: the visit ends as
// for any failed file, with one TRELIS.ERR line of that file's number and place, writes
// nothing through the link, creates nothing where a dangling one points and never waits.
// Each visit runs in a child with an alarm, so a FIFO that stopped it fails the case instead
// of hanging the suite.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/fault_visits.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
constexpr unsigned kSecondsAllowed = 20;
constexpr const char* kTargetText = "a file of the BBS's user\r\n";
constexpr uid_t kOtherUser = 65534;

enum class Kind { LiveLink, DanglingLink, Fifo, Folder };

struct KindRow {
    Kind kind;
    const char* name;
    const char* number;  // in TRELIS.ERR's line
    const char* why;     // in the sysop's line
};

const KindRow kKinds[] = {
    {Kind::LiveLink, "a live link", "ERROR #  76 ", "it is a symbolic link"},
    {Kind::DanglingLink, "a dangling link", "ERROR #  76 ", "it is a symbolic link"},
    {Kind::Fifo, "a FIFO", "ERROR #  75 ", "it is a FIFO, not a file"},
    {Kind::Folder, "a folder", "ERROR #  75 ", "it is a folder, not a file"},
};

// The visits of fault_visits.h: the LOCAL one with the month's maintenance, the DOOR.SYS
// caller on /FD resuming a saved game.
enum Visit : size_t { kMaintenance = 0, kDoorSysCaller = 1 };

struct FileRow {
    const char* file;  // "" : the saved game of the visit's seed
    Visit visit;
    const char* place;           // " in Line N " of its TRELIS.ERR line
    const char* alsoPlant = "";  // a file made a FIFO too, so there is an error to log
    bool league = false;         // the board is in a league
    bool sysopNamed = false;     // named by the sysop: a link of the door's own user is followed
};

const FileRow kFiles[] = {
    {"LEXIDIE.USR", kMaintenance, " in Line 300 "},
    {"LEXIDIE.LCK", kMaintenance, " in Line 300 "},
    {"HONROL.ASC", kMaintenance, " in Line 340 "},
    {"HONROL.ANS", kMaintenance, " in Line 340 "},
    {"HOFCP.TXT", kMaintenance, " in Line 340 "},
    {"bbs/HOFCP.ANS", kMaintenance, " in Line 340 "},
    {"TOP.TXT", kDoorSysCaller, " in Line 330 "},
    {"TOP.ANS", kDoorSysCaller, " in Line 330 "},
    {"LEAGUE.TBL", kDoorSysCaller, " in Line 410 ", "", true},
    {"door.cfg", kDoorSysCaller, " in Line 10 ", "", false, true},
    {"DOOR.SYS", kDoorSysCaller, " in Line 30 "},
    {"", kDoorSysCaller, " in Line 250 "},
    {"TRELIS.ERR", kMaintenance, "", "HONROL.ANS"},
    {"LEXIDIE.LOG", kDoorSysCaller, "", "TOP.TXT"},
};

// The saved game the DOOR.SYS caller's visit resumes.
std::string savedGameOf(const Files& seed) {
    for (const auto& [name, content] : seed)
        if (name.rfind("JOHNZDOE.", 0) == 0) return name;
    return "";
}

bool outsideTheDoorFolder(const std::string& file) {
    return file.find('/') != std::string::npos;
}

// Plants `kind` at `at`. Where a link of the door's own user is followed (outside the door
// folder, and the configuration file the sysop names), the links are another user's; false
// when that cannot be made (without root).
bool plant(Kind kind, const std::string& at, bool othersLink) {
    fs::remove_all(at);
    switch (kind) {
        case Kind::LiveLink:
        case Kind::DanglingLink: {
            const std::string target =
                fs::absolute(fs::path(at).parent_path() /
                             (kind == Kind::LiveLink ? "target.txt" : "missing.txt"))
                    .string();
            const std::string toTarget =
                othersLink ? target : (kind == Kind::LiveLink ? "target.txt" : "missing.txt");
            if (symlink(toTarget.c_str(), at.c_str()) != 0) return false;
            return !othersLink || lchown(at.c_str(), kOtherUser, kOtherUser) == 0;
        }
        case Kind::Fifo:
            return mkfifo(at.c_str(), 0600) == 0;
        case Kind::Folder:
            return fs::create_directory(at);
    }
    return false;
}

fs::file_type typeOf(Kind kind) {
    switch (kind) {
        case Kind::LiveLink:
        case Kind::DanglingLink:
            return fs::file_type::symlink;
        case Kind::Fifo:
            return fs::file_type::fifo;
        case Kind::Folder:
            return fs::file_type::directory;
    }
    return fs::file_type::none;
}

struct ChildVisit {
    bool ended = false;  // within the time allowed, with exit code 0
    bool logUnwritable = false;
};

ChildVisit visitInChild(const VisitCase& visit, const std::string& folder) {
    const pid_t child = fork();
    if (child == 0) {
        alarm(kSecondsAllowed);
        const VisitOutcome outcome = runFaultVisit(visit, {}, FileFaultPlan{}, folder);
        _exit(outcome.code != 0 ? 1 : outcome.logUnwritable ? 2 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 1) return {};
    return {true, WEXITSTATUS(status) == 2};
}

TEST(PlantedFiles, EveryDoorFileRefusesALinkAFifoOrAFolderInItsPlace) {
    for (const FileRow& row : kFiles) {
        for (const KindRow& kind : kKinds) {
            const VisitCase& visit = faultVisits()[row.visit];
            TempDirectory folder("lexidie-planted");
            Files seed = visit.seed(HarnessOptions{}.start);
            const std::string file = *row.file ? row.file : savedGameOf(seed);
            SCOPED_TRACE(file + " as " + kind.name);
            seed.erase(file);
            seed["target.txt"] = kTargetText;
            seed["bbs/target.txt"] = kTargetText;
            if (row.league) seed["LEAGUE.CFG"] = "";
            writeFilesInto(folder.path, seed);
            const bool othersLink = outsideTheDoorFolder(file) || row.sysopNamed;
            if (!plant(kind.kind, folder.file(file), othersLink)) continue;  // not without root
            if (*row.alsoPlant) plant(Kind::Fifo, folder.file(row.alsoPlant), false);

            const ChildVisit outcome = visitInChild(visit, folder.path);

            EXPECT_TRUE(outcome.ended) << "not ended in " << kSecondsAllowed << " s";
            EXPECT_EQ(folder.read("target.txt"), kTargetText);
            EXPECT_EQ(folder.read("bbs/target.txt"), kTargetText);
            EXPECT_FALSE(fs::exists(folder.file("missing.txt")));
            EXPECT_FALSE(fs::exists(folder.file("bbs/missing.txt")));
            EXPECT_EQ(fs::symlink_status(folder.file(file)).type(), typeOf(kind.kind));
            if (file == "TRELIS.ERR") {
                EXPECT_TRUE(outcome.logUnwritable);
                continue;
            }
            const std::vector<std::string> logged = splitLines(folder.read("TRELIS.ERR"));
            EXPECT_FALSE(logged.empty());
            for (const std::string& line : logged) {
                if (*row.place == '\0') continue;
                EXPECT_NE(line.find(std::string(kind.number) + row.place), std::string::npos)
                    << line;
            }
            if (visit.local || file == "LEXIDIE.LOG") continue;
            // A caller is on the line: the sysop's line, naming the file, is in LEXIDIE.LOG.
            const std::string log = folder.read("LEXIDIE.LOG");
            EXPECT_NE(log.find(file + ": " + kind.why), std::string::npos) << log;
            EXPECT_EQ(splitLines(log).size(), logged.size()) << "one line for each error";
        }
    }
}

}  // namespace
