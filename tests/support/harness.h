// The in-process runner: a whole door (or any part of it) on a simulated clock, with a
// scripted caller on the line and a scripted console keyboard, in a temporary directory.
//
// The scripted caller reads what the caller's terminal shows (an ANSI screen model fed with
// every byte sent on the line) and types answers: "expect How Many Games, send 2 and Enter".
// Whenever the program waits for input with nothing queued, the next step whose text is on
// the screen is sent; when no step matches, the simulated clock moves on (so time-outs
// happen in simulated time).
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "door/door.h"
#include "door/ending.h"
#include "door/input.h"
#include "platform/clock.h"
#include "platform/pc_keys.h"
#include "platform/runtime_error.h"
#include "platform/screen.h"
#include "support/scripted_caller.h"
#include "support/simulated_clock.h"

struct ScriptStep {
    std::string expect;             // "" = at once
    std::vector<std::string> send;  // caller: one string of bytes; console: one key text each
    bool matchAnywhere = true;      // text anywhere on the screen
};

struct HarnessOptions {
    LocalTime start{2026, 3, 14, 10, 0, 0, 0};
    bool local = false;  // local run: no line, the console keyboard is the caller
    bool ansi = true;    // caller's terminal
    bool colour = true;
    bool copyDataFiles = true;   // LEXIDIE.DIC, LEXIDIE.DIX, LEXIDIE.INS into the directory
    std::string directory = "";  // run in this one, kept afterwards ("" = a new temporary one)
};

struct Harness {
    SimulatedClock clock;       // the door's
    ScriptedCaller caller;      // the far end of the door's line (none in a local run)
    ScriptedKeyboard keyboard;  // the console's keys
    Door door;
    Screen callerScreen;  // what the caller's terminal shows
    std::string directory;
    std::string previousDirectory;
    std::vector<ScriptStep> callerScript;
    size_t callerNext = 0;
    std::vector<ScriptStep> consoleScript;
    size_t consoleNext = 0;
    int64_t simulatedLimitMs = 6LL * 3600 * 1000;  // a run that waits longer has hung
    int64_t startMs = 0;
    Harness() = default;
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;
    ~Harness();  // back to the previous directory, temporary directory removed
};

// Builds the door: a temporary directory (made current), the simulated clock at
// options.start, a scripted console, and a scripted line for a remote caller (or none for a
// local run). CallerData is filled with a plain remote caller ("JOHN DOE", 60 minutes left,
// node 1, security 10, ANSI and colour as asked); tests change what they need.
void harnessInit(Harness& harness, const HarnessOptions& options = {});

// When the caller's screen shows `expect`, the caller sends `bytes` (e.g. "2\r").
void expectCaller(Harness& harness, std::string expect, std::string bytes);
// When the console shows `expect`, these keys are pressed (PC key texts: "a", "\r",
// std::string("\0H", 2) for cursor up; see keys below).
void expectConsole(Harness& harness, std::string expect, std::vector<std::string> keys);

// Runs `body` as the program's main sequence runs a visit: an Ending it returns (or the
// ending of the InputResult it returns) is closed with leaveDoor, whose exit code comes
// back; a RuntimeError escaping it is handed to reportError. -1 when `body` ends no visit.
int harnessClose(Harness& harness, MaybeEnding ending);
int harnessReport(Harness& harness, const RuntimeError& error);
template <class Body>
int harnessRun(Harness& harness, Body&& body) {
    try {
        using Result = decltype(body(harness.door));
        if constexpr (std::is_void_v<Result>) {
            body(harness.door);
            return -1;
        } else if constexpr (std::is_same_v<Result, InputResult>) {
            return harnessClose(harness, body(harness.door).ending);
        } else {
            return harnessClose(harness, body(harness.door));
        }
    } catch (const RuntimeError& error) {
        return harnessReport(harness, error);
    }
}

// Writes a file into the harness directory.
void writeTestFile(const std::string& name, const std::string& content);
std::string readTestFile(const std::string& name);

// PC key texts for the console.
inline const std::string kKeyUp = pcKeyText(PcKey::Up);
inline const std::string kKeyDown = pcKeyText(PcKey::Down);
inline const std::string kKeyLeft = pcKeyText(PcKey::Left);
inline const std::string kKeyRight = pcKeyText(PcKey::Right);
inline const std::string kKeyHome = pcKeyText(PcKey::Home);
inline const std::string kKeyF3 = pcKeyText(PcKey::F3);
inline const std::string kKeyF4 = pcKeyText(PcKey::F4);
inline const std::string kKeyF5 = pcKeyText(PcKey::F5);
inline const std::string kKeyF7 = pcKeyText(PcKey::F7);
inline const std::string kKeyF8 = pcKeyText(PcKey::F8);
inline const std::string kKeyF9 = pcKeyText(PcKey::F9);
inline const std::string kKeyF10 = pcKeyText(PcKey::F10);
inline const std::string kKeyAltX = pcKeyText(PcKey::AltX);
inline const std::string kKeyAltN = pcKeyText(PcKey::AltN);
