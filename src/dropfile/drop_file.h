// Choosing the drop-file format by the end of its path, reading it into CallerData, and
// writing it back when the door ends. Pure file code: a failure is a RuntimeError.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dropfile/caller_data.h"
#include "platform/clock.h"
#include "platform/file_operations.h"

// The kind for an upper-cased path, or kDropNone when no format matches.
DropFileKind dropFileKindFor(const std::string& upperPath);
// Every kind, in the order dropFileKindFor tries them.
std::vector<DropFileKind> dropFileKinds();
// The format's name as the sysop is shown it: "DORINFOx.DEF" for the family of DORINFO1.DEF
// and the others; "" for a kind outside the table.
std::string dropFileName(DropFileKind kind);
// The lists of every format's name the sysop is shown, each in an order of its own.
enum class DropFileList {
    StartupHelp,  // the start-up's help on the drop-file line of the configuration
    RefusalNote,  // the note on a drop-file path that names no format
};
std::vector<std::string> dropFileNames(DropFileList list);
// Reads the file(s) of `kind` at caller.dropFilePath into `caller`. `now` gives the time of
// day where a format takes the logon time from the clock. A missing file throws
// RuntimeError{53, place of the format}; a missing-file screen is the start-up's business.
// The path is opened as given, else as the same name in another letter case; so are the
// files read beside it. For the PCBOARD.SYS family a non-empty caller.pcbDatPath (the PCBDAT
// variable) names PCBOARD.DAT. A file that is not one of its format (too few lines, a number
// where none is or out of its field's range, no caller's name, larger than any drop file) is
// refused by a RuntimeError whose detail names the file, the line and what is wrong.
void readDropFile(FileOperations& disk, CallerData& caller, DropFileKind kind,
                  const LocalTime& now);
// The place number of the first file of `kind` that does not exist (in any letter case), or 0
// when all are there. Start-up shows its missing-file screen and reports error 53 with it.
int missingDropFilePlace(const CallerData& caller, DropFileKind kind);
// Writes back what the door changed in the drop file (nothing for CHAIN.TXT, GTUSER.BBS,
// DOOR32.SYS): every other byte stays as the BBS wrote it.
// Returns false for a kind outside the table (the exit shows its error screen).
bool writeDropFile(FileOperations& disk, const CallerData& caller, const LocalTime& now);
// The security levels the drop file of `kind` can take back: one byte in the BBS user record
// of the PCBOARD.SYS family, what the reader accepts for the text formats.
struct SecurityLevelRange {
    int32_t lowest;
    int32_t highest;
};
SecurityLevelRange securityLevelRange(DropFileKind kind);

// After the read: a PCBOARD.SYS family record without a connect speed holds no caller, and
// the run ends at once without a message.
bool dropFileEndsRun(const CallerData& caller);
// The drop file marks the call local (a port 0, a "LOCAL" or 0 speed, comm type 0 ...). The mark
// goes back into the file as the BBS wrote it; it says nothing of who is at the terminal.
bool dropFileMarksLocal(const CallerData& caller);
