/*
 * Makes the door folder and puts planned files in it without replacing anything found there.
 * prepareFolder comes first, since fillDoorFile expects the folder to exist; fillDoorFile tries to
 * create the file and, only when that does not happen, looks at what holds its place. The outcome
 * travels in a FileReport, which reportLine turns into the line the sysop reads.
 */
#include "setup/door_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/file_errors.h"
#include "platform/files.h"
#include "setup/setup_locations.h"

namespace {

// What is already in a file's place, told without following a link or waiting on a FIFO.
FileReport whatIsThere(FileOperations& disk, const std::string& path, const PlannedFile& file) {
    struct stat info {};
    // Whatever blocked the creation may be gone by now; lstat then fails and setup stops with an
    // error.
    if (lstat(path.c_str(), &info) != 0)
        throw pathError(errno, path, kLocSetup, "cannot look at " + path);
    if (S_ISLNK(info.st_mode)) return {file.name, FileOutcome::Left, "it is a symbolic link"};
    if (!S_ISREG(info.st_mode)) return {file.name, FileOutcome::Left, "it is not a plain file"};
    // Reached only for a plain file, as opening a FIFO to read could wait for a writer.
    if (readFileNoFollow(disk, path, kLocSetup) != file.content)
        return {file.name, FileOutcome::Left, "it differs from what setup writes"};
    return {file.name, FileOutcome::Kept, "", file.note};
}

}  // namespace

std::optional<std::string> prepareFolder(const std::string& folder) {
    struct stat info {};
    if (lstat(folder.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode))
            return folder + " is a symbolic link: name the folder it points to";
        if (!S_ISDIR(info.st_mode)) return folder + " is not a folder";
        return std::nullopt;
    }
    // The umask narrows this mode: with 022 the folder gets 0755.
    if (mkdir(folder.c_str(), 0777) != 0)
        return "cannot make " + folder + ": " + std::strerror(errno);
    return std::nullopt;
}

FileReport fillDoorFile(FileOperations& disk, const std::string& folder, const PlannedFile& file) {
    const std::string path = folder + "/" + file.name;
    // Creating first and looking afterwards leaves no gap in which another process's file could be
    // overwritten.
    if (createNewFile(disk, path, file.content, file.executable ? 0777 : 0666, kLocSetup))
        return {file.name, FileOutcome::Made, "", file.note};
    return whatIsThere(disk, path, file);
}

std::string reportLine(const FileReport& report) {
    const std::string note = report.note.empty() ? "" : " (" + report.note + ")";
    switch (report.outcome) {
        case FileOutcome::Made:
            return "made " + report.name + note;
        case FileOutcome::Kept:
            return "kept " + report.name + note + ": as setup writes it";
        case FileOutcome::Left:
            break;
    }
    return "left " + report.name + " as it is: " + report.why;
}
