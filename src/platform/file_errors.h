// The door's error numbers for what the operating system says about a file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime_error.h"

// errno to an error number of the door's table.
int fileErrorNumber(int err);
// The RuntimeError for errno at `location`, for the caller to throw; `action` ("cannot open
// LEXIDIE.USR"), when given, becomes its detail with the system's reason after it.
RuntimeError fileError(int err, int location, const std::string& action = "");
// A file that is not there: 76 (path not found) when the folder it would be in is missing,
// else 53 (file not found).
int missingFileError(const std::string& path);
// The RuntimeError for errno from an operation naming `path`; a missing file is told from a
// missing folder as missingFileError does, and a permission refused names the folder and the
// user ("cannot write TRELIS.ERR in /srv/door: permission denied for user bbs"). `action` as
// for fileError.
RuntimeError pathError(int err, const std::string& path, int location, const std::string& action);
// Why `path` is not a file that can be read: in the system's words ("No such file or
// directory"), or what is in its place ("it is a FIFO, not a file").
std::string whyNotAFile(const std::string& path);
// Error 53 or 76 (as missingFileError) for a file that is not there, with the detail a failed
// open would give.
RuntimeError missingFile(const std::string& path, int location);
