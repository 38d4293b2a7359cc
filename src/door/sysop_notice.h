// The sysop's line on standard error. A door started by a BBS often has no console the sysop
// sees, so every start-up failure and every logged error also goes there, in words.
#pragma once

#include <cstdint>
#include <string>

struct Door;

// Writes "LEXIDIE: <text>" and a line end in one write. Bytes outside printable ASCII become
// '?', so nothing from a drop file or a configuration line can drive the sysop's terminal.
void tellSysop(const std::string& text);
// The line for a logged error: what went wrong (the thrower's detail, else the step of
// `location` and the meaning of `number`) and where TRELIS.ERR has it.
std::string errorNotice(const Door& door, int number, int location, const std::string& detail);
// The door configuration file as the sysop named it: the one read, else the first word of
// the command line.
std::string configFileName(const Door& door);
