// The sysop's line on standard error. A door started by a BBS often has no console the sysop
// sees, so every start-up failure and every logged error also goes there, in words; where
// standard error is the caller's line, to the door's own log LEXIDIE.LOG instead.
#pragma once

#include <cstdint>
#include <string>

struct Door;

inline constexpr const char* kSysopLog = "LEXIDIE.LOG";

// Writes "LEXIDIE: <text>" and a line end in one write. Bytes outside printable ASCII become
// '?', so nothing from a drop file or a configuration line can drive the sysop's terminal.
// When standard error is the caller's line the line goes to LEXIDIE.LOG in the door folder
// (beside TRELIS.ERR), after the date, the time and the node, and never to the caller.
void tellSysop(const Door& door, const std::string& text);
// Standard error is the caller's line: the same file as the open line's input or output;
// before the line is open, as standard input or output, where a caller is unless the run is
// LOCAL (then they are the sysop's terminal).
bool standardErrorIsCallers(const Door& door);
// The line for a logged error: what went wrong (the thrower's detail, else the step of
// `location` and the meaning of `number`) and where TRELIS.ERR has it.
std::string errorNotice(const Door& door, int number, int location, const std::string& detail);
// The door configuration file as the sysop named it: the one read, else the first word of
// the command line.
std::string configFileName(const Door& door);
