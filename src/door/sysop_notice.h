// The sysop's lines. A door started by a BBS often has no console the sysop sees, so every
// start-up failure and every logged error is also told in words: while a caller may be on the
// line (any run but LOCAL) in the door's own log LEXIDIE.LOG, and on standard error only where
// that cannot reach the caller. A BBS may pass a door's standard error on to the caller (a
// pipe Synchronet reads, or the caller's own terminal), so a pipe or socket there is not
// written; a regular file or a terminal that is not the caller's line is.
#pragma once

#include <cstdint>
#include <string>

struct Door;

inline constexpr const char* kSysopLog = "LEXIDIE.LOG";

// Writes "LEXIDIE: <text>" and a line end in one write. Bytes outside printable ASCII become
// '?', so nothing from a drop file or a configuration line can drive the sysop's terminal. In
// LEXIDIE.LOG (beside TRELIS.ERR) the line comes after the date, the time and the node.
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
