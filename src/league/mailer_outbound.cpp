#include "league/mailer_outbound.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "league/league_locations.h"
#include "platform/file_operations.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "platform/temporary_files.h"

namespace {

constexpr int kBusyTries = 10;  // a second apart

RuntimeError outboundError(int number, const std::string& detail) {
    return RuntimeError{number, kLocLeagueOutbound, detail};
}

void makeFolder(const std::string& folder) {
    if (mkdir(folder.c_str(), 0775) == 0 || errno == EEXIST) return;
    throw outboundError(kErrPathNotFound, "cannot make " + folder + ": " + std::strerror(errno));
}

// The folder as an absolute path, so the flow file names the file wherever the mailer runs.
std::string absoluteFolder(const std::string& folder) {
    char* resolved = realpath(folder.c_str(), nullptr);
    if (resolved == nullptr)
        throw outboundError(kErrPathNotFound,
                            "cannot find " + folder + ": " + std::strerror(errno));
    std::string path = resolved;
    std::free(resolved);
    return path;
}

// A busy flag whose process (the number it holds) is gone from this machine, or is this one
// (whose flag a failed removal left).
bool abandonedFlag(FileOperations& disk, const std::string& flag) {
    try {
        const std::string text = readWholeFile(disk, flag, kLocLeagueOutbound);
        const long pid = std::strtol(text.c_str(), nullptr, 10);
        if (pid == getpid()) return true;
        return pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    } catch (const RuntimeError&) {
        return false;
    }
}

// Held from its claim to its release; dropped on the way out of a failure.
struct BusyFlag {
    FileOperations& disk;
    std::string path;
    bool held = true;
    ~BusyFlag() {
        if (held) disk.unlink(path);
    }
};

// A flag that cannot be removed keeps the mailer off the destination: a failure to report.
void releaseBusyFlag(BusyFlag& flag) {
    flag.held = false;
    if (flag.disk.unlink(flag.path) != 0)
        throw outboundError(kErrDeviceIoError,
                            "cannot remove " + flag.path + ": " + std::strerror(errno));
}

// The flag with this process's number in it, appearing whole (a link to a written file), so
// no kill leaves a flag without the number that lets the next run take it over. False when
// it is there already.
bool createBusyFlag(FileOperations& disk, const std::string& flag) {
    std::string temporary = temporaryFileTemplate(flag);
    const int fd = disk.createTemporary(temporary);
    if (fd < 0)
        throw outboundError(kErrPathFileAccess,
                            "cannot make " + flag + ": " + std::strerror(errno));
    const std::string pid = std::to_string(getpid()) + "\n";
    const bool filled =
        disk.write(fd, pid.data(), pid.size()) == static_cast<ssize_t>(pid.size()) &&
        fchmod(fd, 0664) == 0;
    const bool written = (disk.close(fd) == 0 || errno == EINTR) && filled;
    const bool linked = written && disk.link(temporary, flag) == 0;
    const int error = errno;
    disk.unlink(temporary);
    if (!written) throw outboundError(kErrDiskFull, "cannot write " + flag);
    if (!linked && error != EEXIST)
        throw outboundError(kErrPathFileAccess,
                            "cannot make " + flag + ": " + std::strerror(error));
    return linked;
}

void claimBusyFlag(FileOperations& disk, const std::string& flag) {
    for (int attempt = 0;; ++attempt) {
        if (createBusyFlag(disk, flag)) return;
        if (abandonedFlag(disk, flag)) {
            disk.unlink(flag);
            continue;
        }
        if (attempt + 1 >= kBusyTries)
            throw outboundError(kErrPermissionDenied,
                                flag + " stays busy: the mailer is in a session");
        sleep(1);
    }
}

bool namedIn(FileOperations& disk, const std::string& flow, const std::string& line) {
    try {
        return readWholeFile(disk, flow, kLocLeagueOutbound).find(line) != std::string::npos;
    } catch (const RuntimeError&) {
        return false;
    }
}

void makeFlowFolder(const LeagueSettings& settings, const FtnAddress& destination) {
    const std::string folder = flowFolder(settings.outbound, settings.outboundZone, destination);
    if (destination.zone != settings.outboundZone)
        makeFolder(
            flowFolder(settings.outbound, settings.outboundZone,
                       FtnAddress{destination.zone, destination.net, destination.node, 0, ""}));
    makeFolder(folder);
}

}  // namespace

std::string handToMailer(FileOperations& disk, const LeagueSettings& settings,
                         const FtnAddress& destination, const std::string& fileName,
                         std::string_view bytes, const std::string& sameBytesAt) {
    makeFlowFolder(settings, destination);
    const std::string folder =
        absoluteFolder(flowFolder(settings.outbound, settings.outboundZone, destination));
    const std::string file = folder + "/" + fileName;
    const std::string flag = busyFlagPath(settings.outbound, settings.outboundZone, destination);
    claimBusyFlag(disk, flag);
    BusyFlag busy{disk, flag};
    const std::string flow = flowFilePath(settings.outbound, settings.outboundZone, destination);
    const std::string line = "^" + file + "\n";
    try {
        // A second name for a whole file already written costs no write and no sync; its
        // folder is synced by syncOutboundFolders.
        if (sameBytesAt.empty() || disk.link(sameBytesAt, file) != 0)
            replaceFile(disk, file, bytes, kLocLeagueOutbound);
        appendToFile(disk, flow, line, kLocLeagueOutbound);
    } catch (const RuntimeError&) {
        // A file no flow file names would never leave; one that a flow file names (the line
        // landed, a later step failed) is the mailer's.
        if (!namedIn(disk, flow, line)) disk.unlink(file);
        throw;
    }
    releaseBusyFlag(busy);
    return file;
}

void syncOutboundFolders(FileOperations& disk, const LeagueSettings& settings,
                         const std::vector<FtnAddress>& destinations) {
    std::vector<std::string> synced;
    for (const FtnAddress& destination : destinations) {
        const std::string folder =
            flowFolder(settings.outbound, settings.outboundZone, destination);
        if (std::find(synced.begin(), synced.end(), folder) != synced.end()) continue;
        synced.push_back(folder);
        const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool done = fd >= 0 && disk.sync(fd) == 0;
        const int error = errno;
        if (fd >= 0) close(fd);
        if (!done)
            throw outboundError(kErrDeviceIoError,
                                "cannot sync " + folder + ": " + std::strerror(error));
    }
}
