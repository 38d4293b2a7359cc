// The built door started the wrong way, as a sysop setting it up would: each mistake ends the
// run with exit code 0 and one "LEXIDIE:" line on standard error (a file here) and, but in a
// LOCAL run, in LEXIDIE.LOG saying what is wrong, and changes no file but TRELIS.ERR and
// LEXIDIE.LOG. The cases run side by side: each waits its 3 seconds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "process/line_process.h"
#include "setup/bbs_profile.h"

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

// One wrong start and all it must lead to. The rows are filled by position, so the order of the
// fields matters, and a row may stop after errorLogStart: `removed` is then null and `callerSees`
// empty.
struct StartupMistake {
    const char* name;
    // Written into the visit's directory before the start, over a file of the same name if there
    // is one; a name may hold a subfolder.
    Files files;
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;
    bool callerOnStdio;  // a live socket as standard input and output, as a BBS gives with /FD
    // The whole of what standard error must hold, compared exactly, line end included.
    std::string stderrLine;
    std::string errorLogStart;      // the TRELIS.ERR line up to its date; "" = nothing logged
    const char* removed = nullptr;  // a data file taken away before the start
    std::string callerSees = "";    // what the caller on standard I/O is told; "" = not looked at
};

// Everything the door writes on `fd` until it closes it.
std::string readAll(int fd) {
    // The loop ends at end of file or on a read error. End of file comes only when no process
    // holds the other end open, so the caller must close its own copy first or this waits forever.
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    return text;
}

// Each line gets its "\r\n", the last one too: {"DOOR.SYS", "TEST BBS"} gives "DOOR.SYS\r\nTEST
// BBS\r\n", a file of 2 lines.
std::string configLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The sample DOOR.SYS with line n, counted from 1, replaced by `text`. The file must have that
// line, ended by "\r\n", because the searches are not checked.
std::string doorSysWithLine(int n, const std::string& text) {
    std::string file = doorSys();
    size_t at = 0;
    for (int line = 1; line < n; ++line) at = file.find("\r\n", at) + 2;
    // The length stops short of the "\r\n", so the line keeps its end and the lines after it keep
    // their numbers.
    file.replace(at, file.find("\r\n", at) - at, text);
    return file;
}

// Every file of the directory but the test's own capture of standard error.
Files snapshot(const VisitDirectory& dir) {
    // Only the top level is read. A folder is recorded as "<dir>", so it counts as there or not
    // there, whatever it holds.
    Files files;
    for (const auto& entry : fs::directory_iterator(dir.path)) {
        const std::string name = entry.path().filename().string();
        // door.err is filled by each start, so it would show up as a change in every comparison.
        if (name != "door.err") files[name] = entry.is_directory() ? "<dir>" : dir.read(name);
    }
    return files;
}

// Names of the files added, removed or changed between two snapshots.
std::vector<std::string> changedFiles(const Files& before, const Files& after) {
    // Files new or different in `after` come first, then those that are gone. From {A:1, B:2} to
    // {B:3, C:4} the result is B, C, A; an empty result means nothing changed.
    std::vector<std::string> changed;
    for (const auto& [name, content] : after) {
        const auto old = before.find(name);
        if (old == before.end() || old->second != content) changed.push_back(name);
    }
    for (const auto& [name, content] : before)
        if (after.count(name) == 0) changed.push_back(name);
    return changed;
}

// Everything the caller's socket receives, compared exactly, so nothing may come before or after
// it. The rows that expect it fail on the drop file, once the configuration has given its name.
const std::string kCallerRefused =
    "\r\nThis door cannot start just now: please tell the sysop.\r\n";

std::vector<StartupMistake> mistakes() {
    // The 4 door lines and 6 of the game's 27, so 21 short of the 31 needed. It is used with /FD
    // and with LOCAL, and both must report the same error.
    const std::string tenLines =
        configLines({"DOOR.SYS", "TEST BBS", "Jane", "Sysop", "0", "5", "50", "0", "N", "60"});
    // Some rows depend on small details of their input. "conf.d/x" is there only to make conf.d a
    // folder; 99999 is above the 32767 its field can hold; "too short" is the 9 bytes that the
    // PCBOARD.SYS message counts. The rows that take away a dictionary file have no files of their
    // own and rely on what the visit's directory already holds.
    return {
        {"NoArguments",
         {},
         {},
         {},
         false,
         "LEXIDIE: no door configuration file named on the command line (lexidie --help shows "
         "how a BBS starts the door)\n",
         ""},
        {"MissingConfiguration",
         {},
         {"/nonexistent.cfg", "/FD"},
         {},
         true,
         "LEXIDIE: cannot open /nonexistent.cfg: No such file or directory (TRELIS.ERR: error "
         "53, File not found, in Line 10)\n",
         "Trellis: ERROR #  53  in Line 10  ON "},
        {"ConfigurationIsADirectory",
         {{"conf.d/x", ""}},
         {"conf.d", "/FD"},
         {},
         true,
         "LEXIDIE: cannot open conf.d: it is a folder, not a file (TRELIS.ERR: error 75, "
         "Path/File access error, in Line 10)\n",
         "Trellis: ERROR #  75  in Line 10  ON "},
        {"ConfigurationNamesAMissingDropFile",
         {{"node3.cfg", doorConfiguration("node3/DOOR.SYS")}},
         {"node3.cfg", "/FD"},
         {},
         true,
         "LEXIDIE: cannot open node3/DOOR.SYS: No such file or directory (TRELIS.ERR: error 76, "
         "Path not found, in Line 30)\n",
         "Trellis: ERROR #  76  in Line 30  ON ",
         nullptr,
         kCallerRefused},
        {"UserinfoWithoutTheDoorSysBesideIt",
         {{"door.cfg", doorConfiguration("USERINFO.DAT")}, {"USERINFO.DAT", "JOHN DOE\r\n"}},
         {"door.cfg", "/FD"},
         {},
         true,
         "LEXIDIE: cannot open DOOR.SYS: No such file or directory (TRELIS.ERR: error 53, File "
         "not found, in Line 30)\n",
         "Trellis: ERROR #  53  in Line 30  ON "},
        {"UnknownDropFileName",
         {{"door.cfg", doorConfiguration("/bbs/node1/EXITINFO.BBS")}},
         {"door.cfg", "/FD"},
         {},
         true,
         "LEXIDIE: door.cfg line 1: \"/bbs/node1/EXITINFO.BBS\" is not a drop file the door "
         "reads; its name must end in DOOR.SYS, DOOR32.SYS, DORINFOx.DEF, CHAIN.TXT, "
         "CALLINFO.BBS, SFDOORS.DAT, USERINFO.DAT, GTUSER.BBS, TRIBBS.SYS, PCBOARD.SYS or "
         "USERS.SYS (any letter case)\n",
         ""},
        {"OnlyTwoLines",
         {{"door.cfg", configLines({"DOOR.SYS", "TEST BBS"})}},
         {"door.cfg", "/FD"},
         {},
         true,
         "LEXIDIE: door.cfg has 2 lines; a door configuration file starts with 4 (drop file, BBS "
         "name, sysop's first and last name), then the game's 27 (TRELIS.ERR: error 62, Input "
         "Past End, in Line 10)\n",
         "Trellis: ERROR #  62  in Line 10  ON "},
        {"TenLineConfiguration",
         {{"door.cfg", tenLines}, {"DOOR.SYS", doorSys()}},
         {"door.cfg", "/FD"},
         {},
         true,
         "LEXIDIE: door.cfg has 10 lines; 31 needed (4 door lines, then the game's 27) "
         "(TRELIS.ERR: error 62, Input Past End, in Line 200)\n",
         "Trellis: ERROR #  62  in Line 200  ON "},
        {"TenLineConfigurationPlayedLocally",
         {{"door.cfg", tenLines}},
         {"door.cfg", "LOCAL"},
         {},
         false,
         "LEXIDIE: door.cfg has 10 lines; 31 needed (4 door lines, then the game's 27) "
         "(TRELIS.ERR: error 62, Input Past End, in Line 200)\n",
         "Trellis: ERROR #  62  in Line 200  ON "},
        {"DropFileNumberTooLarge",
         {{"door.cfg", doorConfiguration("DOOR.SYS")}, {"DOOR.SYS", doorSysWithLine(19, "99999")}},
         {"door.cfg", "/FD"},
         {},
         true,
         "LEXIDIE: DOOR.SYS line 19: minutes left \"99999\" does not fit its field (-32768 to "
         "32767) (TRELIS.ERR: error 6, Overflow, in Line 30)\n",
         "Trellis: ERROR #  6  in Line 30  ON ",
         nullptr,
         kCallerRefused},
        {"DropFileEmpty",
         {{"door.cfg", doorConfiguration("DOOR.SYS")}, {"DOOR.SYS", ""}},
         {"door.cfg", "/FD"},
         {},
         true,
         "LEXIDIE: DOOR.SYS is empty; a DOOR.SYS has at least 31 lines (TRELIS.ERR: error 62, "
         "Input Past End, in Line 30)\n",
         "Trellis: ERROR #  62  in Line 30  ON ",
         nullptr,
         kCallerRefused},
        {"DoorSysContentNamedDorinfo",
         {{"door.cfg", doorConfiguration("DORINFO1.DEF")}, {"DORINFO1.DEF", doorSys()}},
         {"door.cfg", "/FD"},
         {},
         true,
         "LEXIDIE: DORINFO1.DEF line 11: security level \"SPRINGFIELD\" is not a number "
         "(TRELIS.ERR: error 5, Illegal Function Call, in Line 40)\n",
         "Trellis: ERROR #  5  in Line 40  ON ",
         nullptr,
         kCallerRefused},
        {"GtuserPortLineTooLarge",
         {{"door.cfg", configLines({"GTUSER.BBS", "TEST BBS", "Jane", "Sysop", "70000", "1"})}},
         {"door.cfg", "/FD"},
         {},
         true,
         "LEXIDIE: door.cfg line 5: expected the serial port number, found \"70000\" "
         "(TRELIS.ERR: error 6, Overflow, in Line 10)\n",
         "Trellis: ERROR #  6  in Line 10  ON "},
        {"MalformedBlackoutPeriod",
         {{"door.cfg", configWithGameLine("DOOR.SYS", 24, "0400/0300")}},
         {"door.cfg", "LOCAL"},
         {},
         false,
         "LEXIDIE: door.cfg game line G24: blackout period 2 is \"0400/0300\", not HHMM/HHMM "
         "with the start before the end, nor XXXX/YYYY\n",
         ""},
        {"ShortPcboardSysBesideUsersSys",
         {{"door.cfg", doorConfiguration("USERS.SYS")}, {"PCBOARD.SYS", "too short"}},
         {"door.cfg", "/FD"},
         {},
         true,
         "LEXIDIE: PCBOARD.SYS holds 9 bytes, less than one 128-byte record\n",
         ""},
        {"SerialDeviceMissing",
         {{"door.cfg", doorConfiguration("DOOR.SYS")}, {"DOOR.SYS", doorSys()}},
         {"door.cfg"},
         {{"LEXIDIE_COM1", "/nonexistent/ttyUSB9"}},
         false,
         "LEXIDIE: cannot open /nonexistent/ttyUSB9: No such file or directory (TRELIS.ERR: "
         "error 68, Device unavailable, in Line 150)\n",
         "Trellis: ERROR #  68  in Line 150  ON "},
        {"Door32HandleNotOpen",
         {{"door.cfg", doorConfiguration("door32.sys")}, {"door32.sys", door32Sys(2, 9)}},
         {"door.cfg"},
         {},
         false,
         "LEXIDIE: cannot use handle 9: Bad file descriptor (TRELIS.ERR: error 68, Device "
         "unavailable, in Line 150)\n",
         "Trellis: ERROR #  68  in Line 150  ON "},
        {"DictionaryIndexMissing",
         {},
         {"LOCAL"},
         {},
         false,
         "LEXIDIE: cannot open LEXIDIE.DIX: No such file or directory (TRELIS.ERR: error 53, "
         "File not found, in Line 210)\n",
         "Trellis: ERROR #  53  in Line 210  ON ",
         "LEXIDIE.DIX"},
        // Found before the caller sees the title, not at the first word.
        {"DictionaryMissing",
         {},
         {"LOCAL"},
         {},
         false,
         "LEXIDIE: cannot open LEXIDIE.DIC: No such file or directory (TRELIS.ERR: error 53, "
         "File not found, in Line 220)\n",
         "Trellis: ERROR #  53  in Line 220  ON ",
         "LEXIDIE.DIC"},
    };
}

// A started door with what is needed to judge it later. `mistake` points into the table, which
// must outlive the run. The directory is held by pointer so that a run can be moved into the
// vector while the directory object stays where it is.
struct MistakeRun {
    const StartupMistake* mistake;
    std::unique_ptr<VisitDirectory> dir;
    Files before;
    DoorProcess process;
    // The test's end of the caller's socket, or -1 when the row has no caller.
    int callerFd = -1;
};

}  // namespace

// Works in two passes, first starting every door and then collecting the results, so that the
// waits of the doors overlap instead of adding up. Starting and waiting in one loop would give the
// same results, but take the sum of the waits.
TEST(StartupMistakes, EachSaysWhatIsWrongOnStandardErrorAndChangesNoFileButTheLogs) {
    // The runs keep pointers to these elements, so the vector is const and declared before them.
    const std::vector<StartupMistake> cases = mistakes();
    const TempDirectory runtime("lexidie-runtime");
    std::vector<MistakeRun> runs;
    for (const StartupMistake& mistake : cases) {
        MistakeRun run{&mistake, std::make_unique<VisitDirectory>(), {}, {}, -1};
        // Done before the snapshot, so that the file taken away does not count as a change made by
        // the door.
        if (mistake.removed != nullptr) fs::remove(run.dir->file(mistake.removed));
        for (const auto& [name, content] : mistake.files) {
            // Needed for names such as "conf.d/x"; for a plain name the parent is the visit's
            // directory itself and nothing is made.
            fs::create_directories(fs::path(run.dir->file(name)).parent_path());
            run.dir->write(name, content);
        }
        // Has to come after the row's files are in place and before the door starts, so that any
        // difference found later is the door's doing.
        run.before = snapshot(*run.dir);
        std::map<int, int> fds;
        int pair[2] = {-1, -1};
        if (mistake.callerOnStdio) {
            // Close-on-exec matters because the test's end stays open while the loop starts more
            // doors, which would otherwise inherit it.
            ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
            // One two-way socket serves as both standard input and standard output.
            fds = {{0, pair[1]}, {1, pair[1]}};
            run.callerFd = pair[0];
        }
        // The console sockets of a door with a caller go to the runtime folder, not the door's.
        std::map<std::string, std::string> environment = mistake.environment;
        environment["XDG_RUNTIME_DIR"] = runtime.path;
        run.process = startDoor(*run.dir, mistake.arguments, fds, environment);
        // The door has its own copy by now. If the test kept this one, reading the caller's end
        // below would not reach end of file.
        if (pair[1] >= 0) close(pair[1]);
        runs.push_back(std::move(run));
    }
    for (MistakeRun& run : runs) {
        SCOPED_TRACE(run.mistake->name);
        // Well above the 3 seconds a door waits, to leave room for a machine busy with all of them
        // at once.
        const bool ended = waitForExit(run.process, 20000);
        // Reading goes on until the door's end is closed, so it is left out for a door that is
        // still running, where it could block the test.
        if (ended && !run.mistake->callerSees.empty()) {
            EXPECT_EQ(readAll(run.callerFd), run.mistake->callerSees);
        }
        if (run.callerFd >= 0) close(run.callerFd);
        // A door that hangs is killed before the assertion, because a failed ASSERT leaves the
        // test at once.
        if (!ended) killDoor(run.process);
        ASSERT_TRUE(ended);
        EXPECT_EQ(run.process.exitCode, std::optional<int>(0));
        EXPECT_EQ(run.dir->read("door.err"), run.mistake->stderrLine);
        Files after = snapshot(*run.dir);
        // Both logs are taken out of the snapshot before the comparison: they are the files the
        // door may write, and each has its own check.
        const std::string log = after.count("TRELIS.ERR") ? after["TRELIS.ERR"] : "";
        after.erase("TRELIS.ERR");
        // A caller may be on the line: the sysop's line goes to LEXIDIE.LOG too, after the
        // date and the time.
        const std::string sysopLog = after.count("LEXIDIE.LOG") ? after["LEXIDIE.LOG"] : "";
        after.erase("LEXIDIE.LOG");
        // Cuts off the date and time in front, which change from run to run. The rest is compared
        // up to the end of the file, so a second entry would fail too.
        const size_t lineStart = sysopLog.find("LEXIDIE:");
        const std::vector<std::string>& given = run.mistake->arguments;
        // LOCAL may stand anywhere among the arguments. The row with no arguments at all is not a
        // LOCAL run, so its line is expected in LEXIDIE.LOG.
        const bool local = std::find(given.begin(), given.end(), "LOCAL") != given.end();
        EXPECT_EQ(lineStart == std::string::npos ? "" : sysopLog.substr(lineStart),
                  local ? "" : run.mistake->stderrLine);
        // With the two logs gone, no file may be added, changed or removed.
        EXPECT_EQ(changedFiles(run.before, after), std::vector<std::string>{});
        if (run.mistake->errorLogStart.empty()) {
            EXPECT_EQ(log, "");
        } else {
            // rfind with position 0 tests only the start of the text: the date after "ON " differs
            // with each run and cannot be compared.
            EXPECT_EQ(log.rfind(run.mistake->errorLogStart, 0), 0u) << log;
            // The first "\r\n" must also be the last two characters, so a second line in the log
            // would fail here.
            EXPECT_EQ(log.find("\r\n"), log.size() - 2) << log;  // one line
        }
    }
}

namespace {

// What a run that only prints has left. Both snapshots are copied out because the directory object
// ends with the function that makes it. The exit code stays -1 if the run gave none.
struct InformationRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    Files before;
    Files after;
};

// Runs the door with standard output on a pipe and standard error in door.err, with a snapshot of
// the directory before and after. `files` are written first and so belong to the first snapshot.
InformationRun runForInformation(const std::vector<std::string>& arguments, const Files& files) {
    VisitDirectory dir;
    for (const auto& [name, content] : files) dir.write(name, content);
    InformationRun run;
    run.before = snapshot(dir);
    int out[2];
    // Without a pipe the door is not started, and the exit code of -1 makes the caller's check for
    // 0 fail.
    if (pipe2(out, O_CLOEXEC) != 0) return run;
    DoorProcess door = startDoor(dir, arguments, {{1, out[1]}});
    // The test's copy of the writing end has to go before the read below, which would otherwise
    // wait for an end of file that cannot come.
    close(out[1]);
    // Read before waiting for the exit: a door with more text than the pipe holds would block in
    // its write and not end.
    run.out = readAll(out[0]);
    close(out[0]);
    if (!waitForExit(door, 10000)) killDoor(door);
    run.exitCode = door.exitCode.value_or(-1);
    run.err = dir.read("door.err");
    run.after = snapshot(dir);
    return run;
}

}  // namespace

TEST(InformationSwitches, HelpAndVersionPrintAndTouchNoFile) {
    // Stands for a door already in use: a player file and an error log whose contents must come
    // through unchanged.
    const Files existing = {{"LEXIDIE.USR", "players"}, {"TRELIS.ERR", "old line\r\n"}};
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> shown;
    };
    // The second case shows that --help comes before LOCAL: the usage is printed and no game
    // starts.
    const Case cases[] = {
        {{"--help"},
         {"Usage: lexidie CONFIG [/FD]", "lexidie LOCAL", "lexidie --console", "/FD ", "/UTF8 ",
          "LOCAL ", "LEXIDIE_COMn", "PCBDRIVE", "PCBDAT", "TRELIS.ERR", "LEXIDIE.USR",
          "LEXIDIE.LOG", "lexidie setup FOLDER", "LEXIDIE_DATA", "lexidie(6)"}},
        {{"--help", "LOCAL"}, {"Usage: lexidie CONFIG [/FD]"}},
        {{"--version"}, {"lexidie 1.0 (03-14-2026)\n"}},
    };
    for (const Case& c : cases) {
        // The number of arguments tells the two --help cases apart in a failure message: "--help
        // 1" and "--help 2".
        SCOPED_TRACE(c.arguments.front() + " " + std::to_string(c.arguments.size()));
        const InformationRun run = runForInformation(c.arguments, existing);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        for (const std::string& text : c.shown)
            EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
        EXPECT_EQ(changedFiles(run.before, run.after), std::vector<std::string>{});
    }
    // Every BBS setup knows is named.
    const std::string help = runForInformation({"--help"}, existing).out;
    // The names come from setup's own table, so a BBS added there fails this test until the help
    // names it.
    for (const BbsProfile& bbs : bbsProfiles())
        EXPECT_NE(help.find(std::string(bbs.name)), std::string::npos) << bbs.name;
}

// The file is really called "--help", and "./" in front keeps the argument from matching the
// switch. Its configuration names a drop file in a folder that does not exist, so an error about
// node9/DOOR.SYS proves that the file was opened and read.
TEST(InformationSwitches, AConfigurationFileNamedLikeASwitchIsReachedByItsPath) {
    const InformationRun run =
        runForInformation({"./--help", "/FD"}, {{"--help", doorConfiguration("node9/DOOR.SYS")}});
    // Printing the help would end with 0 as well; it is the text on standard error that tells the
    // two apart.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err,
              "LEXIDIE: cannot open node9/DOOR.SYS: No such file or directory (TRELIS.ERR: error "
              "76, Path not found, in Line 30)\n");
}
