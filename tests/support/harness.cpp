// The in-process runner for scripted-caller tests.
#include "support/harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "door/exit.h"
#include "platform/runtime_error.h"
#include "platform/text.h"
#include "support/file_faults.h"

namespace fs = std::filesystem;

namespace {

// Both idle hooks call this first, so a script whose next text never appears ends with an
// exception after six simulated hours (21,600,000 ms) by default. It is not a RuntimeError, so
// harnessRun lets it through to the test.
void checkNotHung(Harness& h) {
    if (h.clock.monotonicMs() - h.startMs > h.simulatedLimitMs)
        throw std::runtime_error("scripted run waited past its simulated time limit");
}

// The next step whose text is on `screen` (or that expects nothing), or nullptr.
const ScriptStep* readyStep(const std::vector<ScriptStep>& script, size_t next,
                            const Screen& screen) {
    // Only the step at `next` is looked at. A later step whose text is already on the screen has
    // to wait, which keeps the script in its written order.
    if (next >= script.size()) return nullptr;
    const ScriptStep& step = script[next];
    if (step.expect.empty() || screenContains(screen, step.expect)) return &step;
    return nullptr;
}

// Answers at most one step per idle call, so the program consumes those bytes and redraws before
// the next step is matched.
void callerIdle(Harness& h, Line& line) {
    checkNotHung(h);
    if (const ScriptStep* step = readyStep(h.callerScript, h.callerNext, h.callerScreen)) {
        for (const std::string& bytes : step->send) lineQueueInput(line, bytes);
        ++h.callerNext;
    }
}

// Matches against the door's own console screen, not the caller's. The two scripts advance
// independently, each with its own index.
void consoleIdle(Harness& h, Console& console) {
    checkNotHung(h);
    if (const ScriptStep* step = readyStep(h.consoleScript, h.consoleNext, console.screen)) {
        for (const std::string& key : step->send) h.keyboard.keys.push_back(key);
        ++h.consoleNext;
    }
}

void fillRemoteCaller(CallerData& c, const HarnessOptions& options) {
    c.userName = "JOHN DOE";
    c.firstName = "JOHN";
    c.city = "SPRINGFIELD";
    c.minutesLeft = 60;
    c.minutesRemaining = 60;
    c.node = 1;
    c.securityLevel = 10;
    c.timesOn = 5;
    c.comPort = 1;
    c.baudText = options.local ? "LOCAL" : "38400";
    c.localMode = options.local;
    c.ansi = options.ansi;
    c.colour = options.colour;
    c.screenDisplay = true;
    // The default start of 10:00 on 14 March 2026 gives logonTime "10:00", logonMinute 600 and
    // lastDateOn "03-14-26".
    c.logonTime = twoDigits(options.start.hour) + ":" + twoDigits(options.start.minute);
    c.logonMinute = options.start.hour * 60 + options.start.minute;
    c.lastDateOn = twoDigits(options.start.month) + "-" + twoDigits(options.start.day) + "-" +
                   twoDigits(options.start.year % 100);
    c.configBbsName = "TEST BBS";
    c.sysopName = "SYSOP NAME";
}

void copyDataFiles() {
    for (const char* name : {"LEXIDIE.DIC", "LEXIDIE.DIX", "LEXIDIE.INS"}) {
        // The target is a bare name, so the harness directory must already be current. A data file
        // that does not exist is skipped without an error.
        fs::path from = fs::path(LEXIDIE_DATA_DIR) / name;
        if (fs::exists(from)) fs::copy_file(from, name, fs::copy_options::overwrite_existing);
    }
}

}  // namespace

Harness::~Harness() {
    // Leaves the temporary directory before removing it. Failures are only printed or ignored,
    // because a destructor must not throw.
    if (!previousDirectory.empty()) {
        if (chdir(previousDirectory.c_str()) != 0) std::perror("chdir");
    }
    if (!directory.empty()) {
        std::error_code ignored;
        fs::remove_all(directory, ignored);
    }
}

void harnessInit(Harness& h, const HarnessOptions& options) {
    h.previousDirectory = fs::current_path().string();
    if (options.directory.empty()) {
        // mkdtemp replaces the XXXXXX in place, so the string holds the real path afterwards.
        std::string pattern = (fs::temp_directory_path() / "lexidie-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        h.directory = pattern;
        fs::current_path(h.directory);
    } else {
        // h.directory stays empty here, and that is what makes the destructor keep a directory the
        // test supplied.
        fs::current_path(options.directory);
    }
    if (options.copyDataFiles) copyDataFiles();

    Door& door = h.door;
    h.clock.set(options.start);
    door.clock = &h.clock;
    door.disk = &testFileOperations();
    h.clock.caller = &h.caller;
    h.clock.keyboard = &h.keyboard;
    // Read after the clock is set to options.start, since checkNotHung measures the waiting from
    // this value.
    h.startMs = h.clock.monotonicMs();
    screenReset(h.callerScreen);
    screenReset(door.console.screen);
    consoleUseKeyboard(door.console, h.keyboard);
    // The hooks hold references to `h`, so the Harness must stay where it is for as long as the
    // door runs. Its deleted copy operations help keep it there.
    h.keyboard.onIdle = [&h](Console& console) { consoleIdle(h, console); };
    if (!options.local) {
        lineOpenPeer(door.line, h.caller);
        h.caller.onSend = [&h](Line&, std::string_view bytes) {
            screenWrite(h.callerScreen, bytes);
        };
        h.caller.onIdle = [&h](Line& line) { callerIdle(h, line); };
    }
    fillRemoteCaller(door.caller, options);
    door.state.programName = "LEXIDIE";
    // Needs the logonMinute that fillRemoteCaller has just set, so the order of these lines
    // matters.
    door.state.doorStartMinute = door.caller.logonMinute;
    door.state.lastActivity = clockSecondsOfDay(h.clock);
    door.commandLine = options.local ? "LOCAL" : "";
}

void expectCaller(Harness& h, std::string expect, std::string bytes) {
    h.callerScript.push_back({std::move(expect), {std::move(bytes)}, true});
}

void expectConsole(Harness& h, std::string expect, std::vector<std::string> keys) {
    h.consoleScript.push_back({std::move(expect), std::move(keys), true});
}

int harnessClose(Harness& h, MaybeEnding ending) {
    return ending ? leaveDoor(h.door, *ending) : -1;
}

int harnessReport(Harness& h, const RuntimeError& error) {
    return reportError(h.door, error.number, error.location, error.detail);
}

void writeTestFile(const std::string& name, const std::string& content) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) throw std::runtime_error("cannot write test file " + name);
}

// A file that cannot be opened reads as "", the same as an empty one.
std::string readTestFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}
