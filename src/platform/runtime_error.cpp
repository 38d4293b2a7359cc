/*
 * Turns an error number into its message by searching a small fixed table, with one fallback text
 * for numbers not in it.
 */
#include "platform/runtime_error.h"

#include <array>
#include <utility>

namespace {

// The size must match the entries: more will not compile, and fewer leave a pair of 0 and a null
// pointer, which errorMessage(0) would turn into a string.
constexpr std::array<std::pair<int, const char*>, 14> kErrorMessages = {{
    {kErrIllegalFunctionCall, "Illegal Function Call"},
    {kErrOverflow, "Overflow"},
    {kErrBadFileNumber, "Bad File Number"},
    {kErrFileNotFound, "File not found"},
    {kErrBadFileMode, "Bad File Mode"},
    {kErrDeviceIoError, "Device I/O Error"},
    {kErrDiskFull, "Disk Full"},
    {kErrInputPastEnd, "Input Past End"},
    {kErrBadRecordNumber, "Bad record number"},
    {kErrBadFileName, "Bad file name"},
    {kErrDeviceUnavailable, "Device unavailable"},
    {kErrPermissionDenied, "Permission denied"},
    {kErrPathFileAccess, "Path/File access error"},
    {kErrPathNotFound, "Path not found"},
}};

}  // namespace

std::string errorMessage(int number) {
    for (const auto& [code, message] : kErrorMessages)
        if (code == number) return message;
    return "Undefined error";
}
