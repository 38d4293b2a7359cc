// The two ways out: doorExit (orderly, drop file written back) and reportError (run-time
// error: console notice, one line in TRELIS.ERR, no write-back). Both end in ProgramExit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"

struct Door;
struct RuntimeError;

[[noreturn]] void doorExit(Door& door, std::string_view mode);
// The game's hook: a game set under way is saved before the visit ends early (a hang-up,
// the door's limits, the sysop sending the caller back).
void keepGameSetUnderWay(Door& door);
// `detail`, when the thrower knew it, is what the sysop's line on standard error says went
// wrong; TRELIS.ERR keeps its one numbered line either way.
[[noreturn]] void reportError(Door& door, int number, int location, const std::string& detail = "");
// One TRELIS.ERR line for a failure the door goes on after (no screen, no exit).
void logRunTimeError(Door& door, const RuntimeError& error);
// The message of the error table ("Undefined error" for numbers outside it).
std::string errorMessage(int number);
// "Trellis: ERROR #  53  in Line 30  ON 07-02-1994 AT 14:05:09" (no line end).
std::string errorLogLine(int number, int location, const LocalTime& when);
