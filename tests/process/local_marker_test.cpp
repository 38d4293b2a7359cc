// A drop file's local marker is no proof that the sysop sits at the terminal: a BBS writes it
// for doors it runs on standard input and output too, with the caller at the other end. For
// every format's marker, with and without "/FD", the door runs under a pseudo-terminal that
// stands for the caller: no serial device is opened (the caller gets the game there), the
// caller's F5 (ESC [ 1 5 ~) starts no shell and the caller sees no status rows. Only
// `lexidie LOCAL` gives the shell and the status rows.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dropfile/pcboard_fixture.h"
#include "process/line_process.h"
#include "support/pty_process.h"

namespace {

constexpr int kWaitMs = 15000;
// Long enough for a shell the door started to leave its file: it is there within
// milliseconds.
constexpr int kAfterF5Ms = 1500;
constexpr int kPumpMs = 10;
const std::string kF5 = "\x1b[15~";

struct MarkerCase {
    std::string name;
    std::string dropFile;                      // line 1 of the door configuration
    std::map<std::string, std::string> files;  // what the BBS wrote, by name
};

std::string doorSysOnPort(const std::string& port, const std::string& speed = "") {
    std::string text = doorSys();
    std::string rest = text.substr(text.find("\r\n"));
    if (!speed.empty()) rest = "\r\n" + speed + rest.substr(rest.find("\r\n", 2));
    return port + rest;
}

std::vector<std::string> callinfoLines(const std::string& speedCode, const std::string& line28,
                                       const std::string& port) {
    return {"JOHN DOE", speedCode, "SPRINGFIELD", "50",    "60",          "COLOR",
            "SECRET",   "12",      "5",           "X10",   "10:15 extra", "1,2",
            "3",        "1000",    "100",         "40000", "555-1234",    "03/14/93 10:15",
            "Y",        "Z",       "03-10-93",    "42",    "24",          "K24",
            "5",        "7",       "K27",         line28,  port,          "01/01/70",
            "19200",    "K32",     "V32/MNP5",    "K34",   "0",           "K36"};
}

std::string dorinfoOnPort(const std::string& port, const std::string& speed = "9600") {
    return joinLines({"THE BBS", "SYSOP", "NAME", port, speed + " BAUD,N,8,1", "0", "JOHN", "DOE",
                      "SPRINGFIELD", "1", "100", "45"});
}

std::string chainTxt(const std::string& speed, const std::string& port) {
    return joinLines({"7",   "JD",   "JOHN DOE", "x4",   "x5", "x6",      "x7",  "03/14/93",
                      "x9",  "24",   "110",      "x12",  "0",  "1",       "x15", "3599",
                      "x17", "x18",  "x19",      speed,  port, "THE BBS", "x23", "36900",
                      "600", "1200", "5",        "3400", "7"});
}

std::string sfdoorsDat(const std::string& speed) {
    return joinLines({"12",      "JOHN DOE", "SECRET",   "JOHN",        speed, "2",    "60",
                      "4000000", "K9",       "true",     "50",          "5",   "7",    "90",
                      "34500",   "123456",   "K17",      "K18",         "K19", "K20",  "TRUE",
                      "K22",     "K23",      "3",        "99",          "3",   "1000", "100",
                      "1200",    "3400",     "555-1234", "SPRINGFIELD", "K33"});
}

std::string tribbsSys(const std::string& speed) {
    return joinLines({"5", "JOHN DOE", "SECRET", "100", "Y", "Y", "60", "555-1234", "SPRINGFIELD",
                      "01/01/70", "1", "1", speed, "0", "K15", "Y", "THE BBS", "SYSOP NAME"});
}

std::string userinfoDat(const std::string& speed) {
    return joinLines({"JANE ROE", speed, "K3", "K4", "Y", "09:30 03-12-93", "K7", "50", "K9",
                      "32768", "11", "K12", "13", "K14", "JR", "K16", "70000", "-18", "03-01-93"});
}

// PCBOARD.SYS with its PCBOARD.DAT and user file; `usersSys` adds the USERS.SYS beside it.
std::map<std::string, std::string> pcboardFiles(const std::string& folder, bool usersSys,
                                                const std::string& speed = "LOCAL",
                                                const std::string& port = "0") {
    std::string record = pcboardRecord();
    put(record, 18, speed);
    put(record, 125, port);
    std::map<std::string, std::string> files = {
        {"PCBOARD.SYS", record + std::string(128, '\x11')},
        {"PCBOARD.DAT", pcboardDat(folder + "/USERS")},
        {"USERS", std::string(400, '\x22') + userRecord()},
    };
    if (usersSys) files["USERS.SYS"] = usersSysRecord();
    return files;
}

std::vector<MarkerCase> markerCases(const std::string& folder) {
    return {
        {"DOOR.SYS COM0:", "DOOR.SYS", {{"DOOR.SYS", doorSysOnPort("COM0:")}}},
        {"DOOR.SYS COM16", "DOOR.SYS", {{"DOOR.SYS", doorSysOnPort("COM16")}}},
        {"DOOR32.SYS comm type 0", "door32.sys", {{"door32.sys", door32Sys(0, -1)}}},
        {"DORINFO1.DEF COM0", "DORINFO1.DEF", {{"DORINFO1.DEF", dorinfoOnPort("COM0")}}},
        {"CALLINFO.BBS speed code 5",
         "CALLINFO.BBS",
         {{"CALLINFO.BBS", joinLines(callinfoLines("5", "REMOTE", "COM2"))}}},
        {"CALLINFO.BBS line 28 LOCAL",
         "CALLINFO.BBS",
         {{"CALLINFO.BBS", joinLines(callinfoLines("3", "LOCAL", "COM2"))}}},
        {"CALLINFO.BBS COM0",
         "CALLINFO.BBS",
         {{"CALLINFO.BBS", joinLines(callinfoLines("3", "REMOTE", "COM0"))}}},
        {"CHAIN.TXT KB speed", "CHAIN.TXT", {{"CHAIN.TXT", chainTxt("KB", "0")}}},
        {"CHAIN.TXT speed 0 on port 1", "CHAIN.TXT", {{"CHAIN.TXT", chainTxt("0", "1")}}},
        {"SFDOORS.DAT speed 0", "SFDOORS.DAT", {{"SFDOORS.DAT", sfdoorsDat("0")}}},
        {"TRIBBS.SYS speed 0", "TRIBBS.SYS", {{"TRIBBS.SYS", tribbsSys("0")}}},
        {"GTUSER.BBS LOCAL",
         "GTUSER.BBS",
         {{"GTUSER.BBS", "a JOHN DOE X LOCAL ANSI 03-14-93 9999 9999 x 00:00\r\n"}}},
        {"GTUSER.BBS speed 0 on port 1",
         "GTUSER.BBS",
         {{"GTUSER.BBS", "a JOHN DOE X 0 ANSI 03-14-93 9999 9999 x 00:00\r\n"}}},
        {"DOOR.SYS speed 0 on COM1:", "DOOR.SYS", {{"DOOR.SYS", doorSysOnPort("COM1:", "0")}}},
        {"DORINFO1.DEF 0 BAUD on COM1",
         "DORINFO1.DEF",
         {{"DORINFO1.DEF", dorinfoOnPort("COM1", "0")}}},
        {"USERINFO.DAT LOCAL with DOOR.SYS COM0",
         "USERINFO.DAT",
         {{"DOOR.SYS", doorSysOnPort("COM0")}, {"USERINFO.DAT", userinfoDat("LOCAL")}}},
        {"USERINFO.DAT speed 0 with DOOR.SYS COM1:",
         "USERINFO.DAT",
         {{"DOOR.SYS", doorSysOnPort("COM1:")}, {"USERINFO.DAT", userinfoDat("0")}}},
        {"PCBOARD.SYS LOCAL", "PCBOARD.SYS", pcboardFiles(folder, false)},
        {"PCBOARD.SYS speed 0 on port 1", "PCBOARD.SYS", pcboardFiles(folder, false, "0    ", "1")},
        {"USERS.SYS with PCBOARD.SYS LOCAL", "USERS.SYS", pcboardFiles(folder, true)},
    };
}

// GTUSER.BBS takes its port and node from lines 5 and 6.
std::string configurationFor(const std::string& dropFile) {
    std::string text = doorConfiguration(dropFile);
    if (dropFile != "GTUSER.BBS") return text;
    size_t end = 0;
    for (int line = 0; line < 4; ++line) end = text.find("\r\n", end) + 2;
    return text.insert(end, "1\r\n1\r\n");
}

// One door run under a pseudo-terminal, $SHELL a program that leaves a file.
struct DoorRun {
    std::string name;
    VisitDirectory directory;
    PtyProcess door;
    std::string shellMark() const { return directory.file("shell-ran"); }
};

void startRun(DoorRun& run, const std::vector<std::string>& args) {
    const std::string shell = run.directory.file("shell.sh");
    run.directory.write("shell.sh", "#!/bin/sh\n: > '" + run.shellMark() + "'\n");
    chmod(shell.c_str(), 0755);
    PtyOptions options;
    options.path = LEXIDIE_BINARY;
    options.args = args;
    options.workingDirectory = run.directory.path;
    options.environment.push_back({"SHELL", shell});
    // A door that took a marker for a serial port finds none, and never a real one.
    for (int port = 1; port <= 15; ++port)
        options.environment.push_back(
            {"LEXIDIE_COM" + std::to_string(port), run.directory.file("no-serial-port")});
    ASSERT_TRUE(ptyStart(run.door, options)) << run.name << ": " << run.door.errors;
}

bool shellRan(const DoorRun& run) {
    struct stat info {};
    return stat(run.shellMark().c_str(), &info) == 0;
}

// What the sysop's status rows and key legend show, on the console only.
bool showsStatusRows(const PtyProcess& door) {
    return door.output.find("HOME=Help") != std::string::npos ||
           door.output.find("Sec(0)=") != std::string::npos;
}

TEST(LocalMarker, TheCallersF5StartsNoShellAndShowsNoStatusRows) {
    std::vector<std::unique_ptr<DoorRun>> runs;
    for (const char* fd : {"", "/FD"}) {
        for (size_t i = 0;; ++i) {
            auto run = std::make_unique<DoorRun>();
            const std::vector<MarkerCase> cases = markerCases(run->directory.path);
            if (i == cases.size()) break;
            const MarkerCase& marker = cases[i];
            run->name = marker.name + (*fd ? " /FD" : "");
            run->directory.write("lexidie.cfg", configurationFor(marker.dropFile));
            for (const auto& [name, content] : marker.files) run->directory.write(name, content);
            std::vector<std::string> args = {"lexidie.cfg"};
            if (*fd) args.push_back(fd);
            startRun(*run, args);
            runs.push_back(std::move(run));
        }
    }
    // All started at once: each spends its two seconds on the ANSI question meanwhile.
    for (auto& run : runs) {
        SCOPED_TRACE(run->name);
        ASSERT_TRUE(ptyWaitForScreen(run->door, "Want Instructions?", kWaitMs))
            << run->door.output << run->directory.read("TRELIS.ERR");
        ptyWrite(run->door, kF5);
    }
    // Everything read meanwhile, so that no door waits on a full terminal.
    for (int elapsed = 0; elapsed < kAfterF5Ms; elapsed += kPumpMs * static_cast<int>(runs.size()))
        for (auto& run : runs) ptyPump(run->door, kPumpMs);
    for (auto& run : runs) {
        SCOPED_TRACE(run->name);
        EXPECT_FALSE(shellRan(*run));
        EXPECT_FALSE(showsStatusRows(run->door));
        EXPECT_EQ(run->door.output.find("Sysop has exited"), std::string::npos);
        EXPECT_EQ(run->door.output.find("F5=Shell"), std::string::npos);
    }
}

TEST(LocalMarker, OnlyLocalOnTheCommandLineGivesTheShellAndTheStatusRows) {
    DoorRun run;
    run.name = "LOCAL";
    startRun(run, {"LOCAL"});
    ASSERT_TRUE(ptyWaitForScreen(run.door, "Want Instructions?", kWaitMs)) << run.door.output;
    EXPECT_TRUE(showsStatusRows(run.door));
    ptyWrite(run.door, kF5);
    EXPECT_TRUE(ptyWaitForScreen(run.door, "I'm back. Thanks for waiting!", kWaitMs))
        << run.door.output;
    EXPECT_TRUE(shellRan(run));
}

}  // namespace
