/*
 * Builds the names of temporary files and, from the same layout, finds the ones whose writer is
 * gone. The sweep groups the written paths by folder, reads each folder, parses every entry's name
 * back into process id and host, and unlinks what proves stale. Template and parser depend on the
 * same marker, field order and random length, so they must change together.
 */
#include "platform/temporary_files.h"

#include <dirent.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <optional>

#include "platform/file_operations.h"

namespace {

constexpr const char* kMarker = ".lexidie-tmp.";
constexpr size_t kRandomLength = 6;  // mkstemp's XXXXXX
constexpr time_t kStaleSeconds = 24 * 3600;

std::string hostName() {
    char name[256] = {};
    // The last byte is kept out of the call's reach, so a truncated name still ends in a zero.
    if (gethostname(name, sizeof name - 1) != 0) return "localhost";
    std::string host = name;
    // A name part holds no dot, so the fields of a temporary file's name stay apart.
    std::replace(host.begin(), host.end(), '.', '_');
    std::replace(host.begin(), host.end(), '/', '_');
    return host.empty() ? "localhost" : host;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // The slash stays on: "data/scores" gives "data/", while a bare name gives ".", the one result
    // without a slash.
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The files written in one folder, by name.
struct WrittenFolder {
    std::string folder;
    std::vector<std::string> names;
    std::function<bool(std::string_view)> writtenByForm;  // files written under many names
};

bool writtenIn(const WrittenFolder& written, const std::string& name) {
    // An empty function tests false; calling it would throw.
    if (written.writtenByForm && written.writtenByForm(name)) return true;
    return std::any_of(written.names.begin(), written.names.end(), [&name](const std::string& n) {
        return strcasecmp(n.c_str(), name.c_str()) == 0;
    });
}

struct Owner {
    pid_t pid;
    std::string host;
};

// The writer named in a temporary file's name, or nullopt for any other file, or one not
// named after a file written in that folder.
std::optional<Owner> ownerOf(const std::string& name, const WrittenFolder& written) {
    // The last marker counts, so a written file whose own name contains the marker is still
    // matched whole.
    const size_t marker = name.rfind(kMarker);
    if (marker == std::string::npos || marker == 0 || !writtenIn(written, name.substr(0, marker)))
        return std::nullopt;
    const std::string fields = name.substr(marker + std::string(kMarker).size());
    // For "412.my_host.a1B2c3" the dots are at 3 and 11, and 18 - 11 - 1 leaves the 6 random
    // characters. A single dot makes both positions equal and is refused.
    const size_t pidEnd = fields.find('.');
    const size_t hostEnd = fields.rfind('.');
    if (pidEnd == std::string::npos || hostEnd <= pidEnd ||
        fields.size() - hostEnd - 1 != kRandomLength)
        return std::nullopt;
    Owner owner{};
    const auto [end, error] = std::from_chars(fields.data(), fields.data() + pidEnd, owner.pid);
    // The whole field must be digits, and above 0: kill takes 0 or a negative number as a process
    // group.
    if (error != std::errc{} || end != fields.data() + pidEnd || owner.pid <= 0)
        return std::nullopt;
    owner.host = fields.substr(pidEnd + 1, hostEnd - pidEnd - 1);
    return owner;
}

bool processGone(pid_t pid) {
    // This process writes no temporary file while it starts up: one with its own number was
    // left by an earlier process that had the number.
    if (pid == getpid()) return true;
    // Signal 0 only asks whether the process exists. EPERM means it does, under another user, so
    // only ESRCH counts as gone.
    return kill(pid, 0) != 0 && errno == ESRCH;
}

bool isStale(const std::string& path, const Owner& owner, const std::string& host) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid())
        return false;
    // Age is judged before the host, because a process id from another host cannot be tested here;
    // such files go by age alone.
    if (time(nullptr) - info.st_mtime > kStaleSeconds) return true;
    return owner.host == host && processGone(owner.pid);
}

void removeStaleIn(FileOperations& disk, const WrittenFolder& written, const std::string& host) {
    const std::string& folder = written.folder;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    // Paths are gathered first and unlinked after closedir, so the folder does not change while it
    // is being read.
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        const std::optional<Owner> owner = ownerOf(name, written);
        const std::string path = folder + (folder.back() == '/' ? "" : "/") + name;
        if (owner && isStale(path, *owner, host)) stale.push_back(path);
    }
    closedir(dir);
    for (const std::string& path : stale) disk.unlink(path);
}

}  // namespace

std::string temporaryFileTemplate(const std::string& path) {
    // mkstemp needs the six X at the very end. Process 412 on host a.b replacing "scores" gives
    // "scores.lexidie-tmp.412.a_b.XXXXXX".
    return path + kMarker + std::to_string(getpid()) + "." + hostName() + ".XXXXXX";
}

void removeStaleTemporaryFiles(FileOperations& disk, const std::vector<std::string>& writtenPaths,
                               const std::function<bool(std::string_view)>& writtenByForm) {
    std::vector<WrittenFolder> folders;
    for (const std::string& path : writtenPaths) {
        if (path.empty()) continue;
        const std::string folder = folderOf(path);
        // Folders are compared as text, so two spellings of one folder are swept separately.
        auto found = std::find_if(folders.begin(), folders.end(),
                                  [&folder](const WrittenFolder& w) { return w.folder == folder; });
        if (found == folders.end())
            found = folders.insert(folders.end(), {folder, {}, writtenByForm});
        found->names.push_back(nameOf(path));
    }
    const std::string host = hostName();
    for (const WrittenFolder& written : folders) removeStaleIn(disk, written, host);
}
