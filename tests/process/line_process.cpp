/*
 * Starts the door binary as a child process on fds the test chooses and plays the caller at the
 * other end of that line. The text builders give the contents a test writes into its visit
 * directory; startDoor forks the door there, and CallerEnd turns its bytes into a screen model and
 * sends keys. Output is read only inside waitUntil, which is also where cursor queries are
 * answered. After a hang-up, waitForExit collects the exit status, and killDoor ends a door that
 * is still running.
 */
#include "process/line_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "support/pty_process.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Steady time, so a change of the system clock cannot stretch or cut a deadline.
int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace

std::vector<std::string> VisitDirectory::savedGames() const {
    // The whole name must match, capitals only: ABCDEFGH.001 counts, TRELIS.ERR does not.
    static const std::regex savedGameName("[A-Z]{8}\\.[0-9]{3}");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path)) {
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, savedGameName)) names.push_back(name);
    }
    return names;
}

std::string doorConfiguration(const std::string& dropFile) {
    std::vector<std::string> lines = {dropFile, "TEST BBS", "Jane", "Sysop",
                                      // G1 to G12: 5-minute prompt limit, 50 games a day, no
                                      // monthly maintenance, 60 minutes, no bulletins.
                                      "0", "5", "50", "0", "N", "60", "0", "NONE", "NONE", "NONE",
                                      "NONE", "N", "010=03/30", "020=05/45", "100=10/00"};
    for (int i = 0; i < 7; ++i) lines.push_back("000=00/00");
    for (int i = 0; i < 5; ++i) lines.push_back("XXXX/YYYY");
    return joinLines(lines);
}

std::string configWithGameLine(const std::string& dropFile, int n, const std::string& text) {
    std::string config = doorConfiguration(dropFile);
    size_t at = 0;
    // Skips the four door lines and the n - 1 game lines before the wanted one: n = 2 passes five
    // CR LFs and stops at "5", the prompt limit. The CR LF of the replaced line stays.
    for (int line = 1; line < 4 + n; ++line) at = config.find("\r\n", at) + 2;
    config.replace(at, config.find("\r\n", at) - at, text);
    return config;
}

std::string doorSys() {
    return joinLines(
        {"COM1:",       "38400", "8",        "1",           "38400",    "Y",        "N",
         "N",           "N",     "JOHN DOE", "SPRINGFIELD", "555-1212", "555-1212", "SECRET",
         "10",          "5",     "03-14-26", "3600",        "60",       "GR",       "23",
         "N",           "1,2,3", "1",        "12-31-99",    "5",        "Z",        "0",
         "0",           "0",     "9999",     "01-01-80",    ".\\",      ".\\",      "Sysop",
         "JOHN",        "00:00", "Y",        "N",           "N",        "7",        "0",
         "03-14-26",    "",      "00:00",    "32768",       "0",        "0",        "0",
         "Plays words", "0",     "0"});
}

bool doorSysBackAfterSeconds(const std::string& bbs, const std::string& written) {
    if (written == bbs) return true;
    std::vector<std::string> lines;
    // Only text closed by CR LF becomes a line, and joinLines puts the same CR LF back, so an
    // unchanged line compares byte for byte.
    for (size_t start = 0, end; (end = bbs.find("\r\n", start)) != std::string::npos;
         start = end + 2)
        lines.push_back(bbs.substr(start, end - start));
    if (lines.size() < 19) return false;
    const int minutes = std::stoi(lines[18]) - 1;
    lines[17] = std::to_string(minutes * 60);
    lines[18] = std::to_string(minutes);
    return written == joinLines(lines);
}

std::string door32Sys(int type, int handle) {
    return joinLines({std::to_string(type), std::to_string(handle), "38400", "Test BBS 1.0", "5",
                      "JOHN DOE", "JOHN", "10", "60", "1", "1"});
}

DoorProcess startDoor(const VisitDirectory& directory, const std::vector<std::string>& arguments,
                      const std::map<int, int>& fds,
                      const std::map<std::string, std::string>& environment) {
    // Everything the child needs is built before the fork.
    std::vector<std::string> words = {LEXIDIE_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> settings;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // Drops our own value of a variable the test sets, so the child does not get the same name
        // twice.
        if (environment.count(text.substr(0, text.find('='))) == 0) settings.push_back(text);
    }
    for (const auto& [name, value] : environment) settings.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& setting : settings) envp.push_back(setting.data());
    envp.push_back(nullptr);
    const std::string errors = directory.file("door.err");
    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    const int errorFd = open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);

    // The child may only make system calls (other threads may hold the allocator's lock).
    std::vector<std::pair<int, int>> mapping(fds.begin(), fds.end());
    std::vector<int> moved(mapping.size(), -1);
    // Marks the fd numbers the child keeps; targets must lie below 1024, the size of this table.
    std::vector<char> keep(1024, 0);
    for (const auto& [target, source] : mapping) keep[static_cast<size_t>(target)] = 1;
    const char* workDirectory = directory.path.c_str();

    DoorProcess door;
    door.pid = fork();
    if (door.pid == 0) {
        // Our fds first moved out of the way of the numbers the child gets.
        for (size_t i = 0; i < mapping.size(); ++i)
            moved[i] = fcntl(mapping[i].second, F_DUPFD, 100);
        for (int target : {0, 1}) {
            if (keep[static_cast<size_t>(target)] == 0) dup2(devNull, target);
        }
        // Standard error goes to door.err, which tests print when a prompt fails to appear; a
        // mapping for fd 2 would replace it in the next step.
        dup2(errorFd, 2);
        // Works from the copies at 100 and up, since a source may have the number of another
        // target and would be overwritten. dup2 also leaves close-on-exec off, so these fds
        // survive execve.
        for (size_t i = 0; i < mapping.size(); ++i) dup2(moved[i], mapping[i].first);
        // Closes the copies and whatever else was inherited below 1024. A caller's end left open
        // here would keep that line up after the test hangs up.
        for (int fd = 3; fd < 1024; ++fd) {
            if (keep[static_cast<size_t>(fd)] == 0) close(fd);
        }
        // _exit skips the exit handlers and stdio buffers copied from the test program; 126 and
        // 127 tell a failed chdir from a failed execve.
        if (chdir(workDirectory) != 0) _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(devNull);
    close(errorFd);
    return door;
}

bool waitForExit(DoorProcess& door, int ms) {
    const int64_t deadline = nowMs() + ms;
    for (;;) {
        int status = 0;
        // Asked before the deadline is checked, so a wait of 0 ms still notices a door that has
        // ended.
        const pid_t done = waitpid(door.pid, &status, WNOHANG);
        if (done == door.pid) {
            if (WIFEXITED(status)) door.exitCode = WEXITSTATUS(status);
            door.signalled = WIFSIGNALED(status);
            // Once reaped, the number may belong to another process; -1 keeps a later killDoor
            // from signalling it.
            door.pid = -1;
            return true;
        }
        if (nowMs() >= deadline) return false;
        poll(nullptr, 0, 10);
    }
}

void killDoor(DoorProcess& door) {
    if (door.pid <= 0) return;
    kill(door.pid, SIGKILL);
    // Reaps the killed child, so no zombie is left behind.
    waitForExit(door, 5000);
}

int connectConsole(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    struct sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and the last byte is never written, so the path stays terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (connect(fd, reinterpret_cast<struct sockaddr*>(&address), sizeof address) == 0) return fd;
    close(fd);
    return -1;
}

// Takes over callerFd: hangUp or the destructor closes it, and nobody else should.
CallerEnd::CallerEnd(int callerFd, bool speaksTelnet) : fd(callerFd), telnet(speaksTelnet) {
    screenReset(screen);
}

CallerEnd::~CallerEnd() {
    hangUp();
}

void CallerEnd::send(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        // Gives up quietly when the line is gone; the test notices at its next wait.
        if (wrote <= 0) return;
        done += static_cast<size_t>(wrote);
    }
}

void CallerEnd::hangUp() {
    if (fd >= 0) close(fd);
    fd = -1;
}

bool CallerEnd::waitUntil(const std::function<bool(const CallerEnd&)>& done, int ms) {
    const int64_t deadline = nowMs() + ms;
    char buffer[4096];
    // Tested before any read, so text already on the screen succeeds at once, and again after each
    // read, so a door's last bytes still count before the end of the line gives false.
    while (!done(*this)) {
        const int64_t left = deadline - nowMs();
        if (left <= 0 || fd < 0) return false;
        pollfd entry{fd, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, where the time left is worked out
        // anew.
        if (poll(&entry, 1, static_cast<int>(left)) <= 0) continue;
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) return false;
        std::string bytes(buffer, static_cast<size_t>(got));
        // Keeps the bytes as they came, before doubled 255s are undone.
        received += bytes;
        if (telnet) {
            // Searching on from at + 1 steps past the 255 just kept: four in a row become two, not
            // one.
            for (size_t at = bytes.find("\xff\xff"); at != std::string::npos;
                 at = bytes.find("\xff\xff", at + 1))
                bytes.erase(at, 1);
        }
        if (utf8)
            screenWriteUtf8(screen, bytes, pendingUtf8);
        else
            screenWrite(screen, bytes);
        // The answer is a fixed row 1, column 1, wherever the model's cursor stands.
        if (bytes.find("\x1b[6n") != std::string::npos) send("\x1b[1;1R");
    }
    return true;
}

bool CallerEnd::waitFor(const std::string& text, int ms) {
    return waitUntil([&text](const CallerEnd& caller) { return caller.shows(text); }, ms);
}

bool CallerEnd::shows(const std::string& text) const {
    return screenContains(screen, text);
}
