/*
 * Turns errno values into RuntimeErrors for the caller to throw. fileError is the plain path: the
 * mapped number plus the strerror text. pathError also knows the path, so it answers a refused
 * permission with folder and user, sends ENOENT to missingFileError for its number, and leaves the
 * rest to fileError. missingFile starts from a path with no errno at all, so whyNotAFile looks at
 * the disk for the reason. Such looks come after the failed call and describe the disk at that
 * later moment.
 */
#include "platform/file_errors.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/regular_file.h"
#include "platform/runtime_error.h"
#include "platform/user_name.h"

namespace {

// The folder `path` is in, as an absolute path: a sysop reads which folder to open up.
std::string folderOf(const std::string& path) {
    // With an error_code, a failure to find the current directory gives an empty folder text
    // instead of an exception while an error is being built.
    std::error_code ignored;
    return std::filesystem::absolute(path, ignored).lexically_normal().parent_path().string();
}

}  // namespace

int fileErrorNumber(int err) {
    switch (err) {
        case ENOENT:
            return kErrFileNotFound;
        case ENOTDIR:
        case ELOOP:
            return kErrPathNotFound;
        case EISDIR:
            return kErrPathFileAccess;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return kErrDiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
        // A refused fcntl lock may come back as EAGAIN or EACCES, so both share one number.
        case EAGAIN:
        case ENOLCK:
            return kErrPermissionDenied;
        case ENAMETOOLONG:
        case EINVAL:
            return kErrBadFileName;
        case ENXIO:
        case ENODEV:
            return kErrDeviceUnavailable;
        case EBADF:
            return kErrBadFileNumber;
        default:
            return kErrDeviceIoError;  // EIO, EMFILE and the rest
    }
}

RuntimeError fileError(int err, int location, const std::string& action) {
    std::string detail = action.empty() ? std::string() : action + ": " + std::strerror(err);
    return {fileErrorNumber(err), location, std::move(detail)};
}

std::string whyNotAFile(const std::string& path) {
    struct stat info {};
    if (path.empty()) return std::strerror(ENOENT);
    if (const std::string misplaced = whatIsThere(path); !misplaced.empty()) return misplaced;
    if (stat(path.c_str(), &info) != 0) return std::strerror(errno);
    // Something is there, stat works and whatIsThere had nothing to say, so only a general reason
    // is left.
    return std::strerror(EINVAL);
}

RuntimeError missingFile(const std::string& path, int location) {
    return {missingFileError(path), location, "cannot open " + path + ": " + whyNotAFile(path)};
}

int missingFileError(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return kErrFileNotFound;  // the current folder is there
    // For "/A" the part before the slash is empty, and stat on that would fail; the root is named
    // instead. "/srv/door/A" tests "/srv/door".
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    struct stat info {};
    // stat follows links, so a link to a folder counts as one. A folder that cannot be looked at
    // counts as missing.
    const bool folderThere = stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    return folderThere ? kErrFileNotFound : kErrPathNotFound;
}

RuntimeError pathError(int err, const std::string& path, int location, const std::string& action) {
    // The effective user is named because access is checked against it. EROFS gets the same number
    // through fileError, without a user, as no user could write there.
    if (err == EACCES || err == EPERM)
        return {fileErrorNumber(err), location,
                action + " in " + folderOf(path) + ": permission denied for user " +
                    userName(geteuid())};
    if (err == ENOENT)
        return {missingFileError(path), location, action + ": " + std::strerror(err)};
    return fileError(err, location, action);
}
