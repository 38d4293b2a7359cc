// What the door opens is a regular file, reached through no link that someone else planted.
//
// A door folder, and the BBS's folders the configuration names, may be writable by other
// local users: a symbolic link there would point the door's writes at any file its user can
// write, and a FIFO would stop the door (and every node waiting on its lock) for ever. So
// every open is O_NOFOLLOW | O_NONBLOCK (the last cleared once fstat shows a regular file),
// and a last-component link is followed only where the kernel's protected_symlinks rule
// would: outside the door folder (the current directory), and only a link of the door's own
// user or of root. Anything else in a file's place is one error naming the file.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/file_operations.h"
#include "platform/runtime_error.h"

enum class Links {
    NoneInDoorFolder,  // the door's own files: no link in its folder, a trusted one elsewhere
    Trusted,           // installed data linked into the folder: a trusted owner's link anywhere
};

// `path`, or the file the links at its place lead to where `links` lets the door follow
// them (at most a few in a row). Throws for a link it may not follow.
std::string followTrustedLinks(const std::string& path, Links links, int location,
                               const std::string& action);
// open(2) of `path` with O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC added (O_CREAT goes
// through `disk`'s create); -1 with errno on failure.
int openGuarded(FileOperations& disk, const std::string& path, int flags, mode_t mode);
// The error for an openGuarded of `path` that failed with `err`: a link, FIFO or folder in
// the file's place is named as such, anything else as the system says.
RuntimeError openRefused(int err, const std::string& path, int location, const std::string& action);
// `fd` when it is a regular file, made blocking again; else closes it and throws, naming
// `path`.
int requireRegularFile(int fd, const std::string& path, int location, const std::string& action);
// The descriptor of the regular file at `path` (through the links `links` allows), opened
// with `flags`; `action` ("cannot open X") begins the error's detail.
int openRegularFile(FileOperations& disk, const std::string& path, int flags, mode_t mode,
                    Links links, int location, const std::string& action);
// Throws when something other than a regular file is at `path` (a file about to be replaced
// by rename: its place must hold the file or nothing).
void refuseNonRegularAt(const std::string& path, int location, const std::string& action);
// What is at `path` instead of a regular file, in words ("it is a FIFO, not a file"); "" for a
// regular file or nothing.
std::string whatIsThere(const std::string& path);
