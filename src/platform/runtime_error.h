// The error model shared by every layer.
//
// A run-time failure anywhere (file not found, disk full, input past the end of a file, a lock
// that cannot be had) is thrown as RuntimeError and reported once at the top. The orderly ways
// out are values, not throws.
#pragma once

#include <cstdint>
#include <string>

// Error numbers of the door's error table.
enum ErrorNumber {
    kErrBadFileNumber = 52,
    kErrFileNotFound = 53,
    kErrBadFileMode = 54,
    kErrDeviceIoError = 57,
    kErrDiskFull = 61,
    kErrInputPastEnd = 62,
    kErrBadRecordNumber = 63,
    kErrBadFileName = 64,
    kErrDeviceUnavailable = 68,
    kErrPermissionDenied = 70,
    kErrPathFileAccess = 75,
    kErrPathNotFound = 76,
    kErrOverflow = 6,
    kErrIllegalFunctionCall = 5,
};

// The message of an error number in TRELIS.ERR's words ("Undefined error" for a number the
// door never raises).
std::string errorMessage(int number);

struct RuntimeError {
    int number;
    int location;
    // For the sysop's line on standard error: what went wrong, naming the file where the
    // thrower knows it ("cannot open door.cfg: No such file or directory"). Empty: the
    // location and the number say it.
    std::string detail{};
};
