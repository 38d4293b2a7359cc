// The two ways out, taken at the visit's top: leaveDoor (the ending's closing screen, the drop
// file written back) and reportError (run-time error: console notice, one line in TRELIS.ERR,
// no write-back). Both return the program's exit code.
#pragma once

#include <cstdint>
#include <string>

#include "door/ending.h"
#include "platform/clock.h"

struct Door;
struct RuntimeError;

// The error log in the door folder.
inline constexpr const char* kErrorLog = "TRELIS.ERR";

int leaveDoor(Door& door, Ending ending);
// `detail`, when the thrower knew it, is what the sysop's line on standard error says went
// wrong; TRELIS.ERR keeps its one numbered line either way.
int reportError(Door& door, int number, int location, const std::string& detail = "");
// One TRELIS.ERR line for a failure the door goes on after (no screen, no exit).
void logRunTimeError(Door& door, const RuntimeError& error);
// "Trellis: ERROR #  53  in Line 30  ON 07-02-1994 AT 14:05:09" (no line end).
std::string errorLogLine(int number, int location, const LocalTime& when);
