#include "platform/temporary_files.h"

#include <dirent.h>
#include <signal.h>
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
    if (gethostname(name, sizeof name - 1) != 0) return "localhost";
    std::string host = name;
    // A name part holds no dot, so the fields of a temporary file's name stay apart.
    std::replace(host.begin(), host.end(), '.', '_');
    std::replace(host.begin(), host.end(), '/', '_');
    return host.empty() ? "localhost" : host;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

struct Owner {
    pid_t pid;
    std::string host;
};

// The writer named in a temporary file's name, or nullopt for any other file.
std::optional<Owner> ownerOf(const std::string& name) {
    const size_t marker = name.rfind(kMarker);
    if (marker == std::string::npos || marker == 0) return std::nullopt;
    const std::string fields = name.substr(marker + std::string(kMarker).size());
    const size_t pidEnd = fields.find('.');
    const size_t hostEnd = fields.rfind('.');
    if (pidEnd == std::string::npos || hostEnd <= pidEnd ||
        fields.size() - hostEnd - 1 != kRandomLength)
        return std::nullopt;
    Owner owner{};
    const auto [end, error] = std::from_chars(fields.data(), fields.data() + pidEnd, owner.pid);
    if (error != std::errc{} || end != fields.data() + pidEnd || owner.pid <= 0)
        return std::nullopt;
    owner.host = fields.substr(pidEnd + 1, hostEnd - pidEnd - 1);
    return owner;
}

bool processGone(pid_t pid) {
    // This process writes no temporary file while it starts up: one with its own number was
    // left by an earlier process that had the number.
    if (pid == getpid()) return true;
    return kill(pid, 0) != 0 && errno == ESRCH;
}

bool isStale(const std::string& path, const Owner& owner, const std::string& host) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (time(nullptr) - info.st_mtime > kStaleSeconds) return true;
    return owner.host == host && processGone(owner.pid);
}

void removeStaleIn(const std::string& folder, const std::string& host) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        const std::optional<Owner> owner = ownerOf(name);
        const std::string path = folder + (folder.back() == '/' ? "" : "/") + name;
        if (owner && isStale(path, *owner, host)) stale.push_back(path);
    }
    closedir(dir);
    for (const std::string& path : stale) fsUnlink(path);
}

}  // namespace

std::string temporaryFileTemplate(const std::string& path) {
    return path + kMarker + std::to_string(getpid()) + "." + hostName() + ".XXXXXX";
}

void removeStaleTemporaryFiles(const std::vector<std::string>& paths) {
    std::vector<std::string> folders;
    for (const std::string& path : paths) {
        if (path.empty()) continue;
        const std::string folder = folderOf(path);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    const std::string host = hostName();
    for (const std::string& folder : folders) removeStaleIn(folder, host);
}
