// Files: opened for one operation and closed right after; POSIX fcntl locks, which other
// nodes (and other machines on a network file system) see; rewritten files replaced by
// rename, so a reader finds the old file or the whole new one.
//
// Failures throw RuntimeError with the error number that fits and the given location. Every
// file is reached as regular_file.h says: through no link someone else made, never waiting
// on a FIFO, and only when it is a regular file. What changes or reads a file goes through
// the FileOperations given (`disk`: the door's, or the ones the program's main gives).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_lock.h"
#include "platform/file_operations.h"
#include "platform/regular_file.h"

// Something is at `path`: a file, or a link, FIFO or folder in its place (which opening it
// then names as such).
bool fileExists(const std::string& path);
int64_t fileSize(const std::string& path);  // -1 when missing or not a regular file
void deleteFile(FileOperations& disk, const std::string& path, int location);
// Renames `from` to `to` (replacing it) and makes the rename durable.
void renameFile(FileOperations& disk, const std::string& from, const std::string& to, int location);
// Moves `path` aside to `path` + `suffix`, or, when that name is taken, to the first free one
// of `path` + `suffix` + "2", "3", ...: nothing moved aside before is ever replaced. Returns the
// name it took.
std::string moveAside(FileOperations& disk, const std::string& path, const std::string& suffix,
                      int location);
// `path` if something is there, else one of the same name in another letter case in the same
// directory, else nullopt.
std::optional<std::string> findFileAnyCase(const std::string& path);

// Makes the folder of `path` (a file's path) the current directory; nothing for a bare name.
void enterFolderOf(const std::string& path, int location);

std::string readWholeFile(FileOperations& disk, const std::string& path, int location,
                          Links links = Links::NoneInDoorFolder);
// The same, never through a symbolic link at all, wherever the file is.
std::string readFileNoFollow(FileOperations& disk, const std::string& path, int location);
// Splits at CR LF or lone LF; a final line without a line end counts.
std::vector<std::string> splitLines(std::string_view text);
// Writes to a temporary file beside `path` and renames it over `path` (over the file a
// trusted link there leads to); a link, FIFO or folder in its place is an error.
void replaceFile(FileOperations& disk, const std::string& path, std::string_view content,
                 int location);
// Writes `content` to a new file at `path` (`mode` less the umask) and syncs it; false, with
// nothing touched, when anything (a file, a link, a FIFO) is in its place. A failed write
// removes what it made.
bool createNewFile(FileOperations& disk, const std::string& path, std::string_view content,
                   mode_t mode, int location);
// Appends under a whole-file write lock, so lines from several nodes never mix.
void appendToFile(FileOperations& disk, const std::string& path, std::string_view content,
                  int location);

// An open file descriptor with byte-range locks; closed by the destructor. What is done to it
// goes through the operations it was opened with.
struct OpenFile {
    int fd = -1;
    std::string path;
    FileOperations* disk = nullptr;
    OpenFile() = default;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    OpenFile(OpenFile&& other) noexcept;
    OpenFile& operator=(OpenFile&& other) noexcept;
    ~OpenFile();
};

enum class OpenMode { Read, ReadWrite, ReadWriteCreate };
OpenFile openFile(FileOperations& disk, const std::string& path, OpenMode mode, int location,
                  Links links = Links::NoneInDoorFolder);
void closeFile(OpenFile& file);
// Makes what was written to `file` durable (its data and size; a record file needs no more).
void syncFile(OpenFile& file, int location);
// Closes a file the door wrote to: a failure the system reports only at the close (a network
// file system's full disk) is an error like any other.
void closeWrittenFile(OpenFile& file, int location);
// Exclusive (write) or shared (read) lock on [offset, offset + length); length 0 = to the end
// of the file and beyond. Waits up to kLockWaitSeconds for another node, then error 70.
void lockRange(OpenFile& file, int64_t offset, int64_t length, bool exclusive, int location);
void unlockRange(OpenFile& file, int64_t offset, int64_t length);
// The exclusive lock at once, or false when another process holds part of the range.
bool tryLockRange(OpenFile& file, int64_t offset, int64_t length, int location);
// Reads exactly `length` bytes at `offset` (short read: error 62).
std::string readAt(OpenFile& file, int64_t offset, int64_t length, int location);
void writeAt(OpenFile& file, int64_t offset, std::string_view bytes, int location);
int64_t openFileSize(OpenFile& file);
void truncateFile(OpenFile& file, int64_t length, int location);
