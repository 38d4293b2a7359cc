#include "platform/file_errors.h"

#include <cerrno>

#include "platform/runtime_error.h"

int16_t fileErrorNumber(int err) {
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

void throwFileError(int err, int16_t location) {
    throw RuntimeError{fileErrorNumber(err), location};
}
