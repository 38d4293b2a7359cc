// Figures of a whole visit of the real program on a socket, as a BBS runs it: the time from
// start to the first byte on the line, the time from a keystroke to its echo, and the peak
// memory of the visit (title, a whole game set of twelve placements, standings, goodbye).
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void writeFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::string doorConfiguration() {
    std::string text = "DOOR32.SYS\r\nBENCH BBS\r\nJane\r\nSysop\r\n";
    for (const char* line : {"0", "0", "50", "0", "N", "60", "0", "NONE", "NONE", "", "", "N"})
        text += std::string(line) + "\r\n";
    for (int i = 0; i < 10; ++i) text += "000=00/00\r\n";
    for (int i = 0; i < 5; ++i) text += "XXXX/YYYY\r\n";
    return text;
}

// VmHWM of a running process, in MB.
double peakMemoryMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// The caller's end of the socket.
struct Caller {
    int fd;
    pid_t door;
    std::string received;
    double peakMb = 0;  // the door's memory high-water mark, sampled as its output comes

    // Reads until `text` has arrived after `from`, or `ms` passed; true when it came.
    bool waitFor(const std::string& text, size_t from, int ms) {
        Clock::time_point start = Clock::now();
        while (received.find(text, from) == std::string::npos) {
            int left = ms - static_cast<int>(msSince(start));
            if (left <= 0) return false;
            struct pollfd p = {fd, POLLIN, 0};
            if (poll(&p, 1, left) <= 0) continue;
            char buffer[4096];
            ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) return false;
            received.append(buffer, static_cast<size_t>(n));
            peakMb = std::max(peakMb, peakMemoryMb(door));
            // Answer the door's question for the cursor position, as an ANSI terminal does.
            if (received.find("\x1b[6n", received.size() - static_cast<size_t>(n)) !=
                std::string::npos) {
                if (write(fd, "\x1b[1;1R", 6) != 6) return false;
            }
        }
        return true;
    }
    void send(const std::string& bytes) {
        if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            std::perror("write");
    }
    bool answer(const std::string& prompt, const std::string& keys) {
        if (!waitFor(prompt, 0, 15000)) return false;
        received.clear();
        send(keys);
        return true;
    }
};

struct Door {
    pid_t pid;
    int callerFd;
    Clock::time_point started;
};

// Starts the door in `dir` with its standard input and output on a socket, as a BBS does.
Door startDoor(const fs::path& dir) {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) std::perror("socketpair");
    Clock::time_point started = Clock::now();
    pid_t pid = vfork();
    if (pid == 0) {
        dup2(pair[1], 0);
        dup2(pair[1], 1);
        if (chdir(dir.c_str()) != 0) _exit(127);
        execl(LEXIDIE_BINARY, "lexidie", "lexidie.cfg", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pair[1]);
    return {pid, pair[0], started};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main() {
    fs::path dir = fs::temp_directory_path() / ("lexidie-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const char* name : {"LEXIDIE.DIC", "LEXIDIE.DIX", "LEXIDIE.INS"})
        fs::copy_file(fs::path(LEXIDIE_DATA_DIR) / name, dir / name,
                      fs::copy_options::overwrite_existing);
    writeFile(dir / "lexidie.cfg", doorConfiguration());
    writeFile(
        dir / "DOOR32.SYS",
        "2\r\n-1\r\n38400\r\nBench BBS 1.0\r\n7\r\nJOHN BENCH\r\nJOHN\r\n10\r\n60\r\n1\r\n1\r\n");

    std::vector<double> firstBytes;
    for (int i = 0; i < 20; ++i) {
        Door door = startDoor(dir);
        struct pollfd first = {door.callerFd, POLLIN, 0};
        if (poll(&first, 1, 5000) == 1) firstBytes.push_back(msSince(door.started));
        kill(door.pid, SIGKILL);
        waitpid(door.pid, nullptr, 0);
        close(door.callerFd);
    }

    Door door = startDoor(dir);
    pid_t pid = door.pid;
    Caller caller{door.callerFd, pid, {}};
    bool ok = caller.waitFor(" ", 0, 5000);

    // Keystroke to echo, at the number-of-games prompt: a digit and a backspace, in turn.
    std::vector<double> echoes;
    ok = ok && caller.answer("Want Instructions?", "N");
    ok = ok && caller.waitFor("How Many Games", 0, 15000);
    for (int i = 0; ok && i < 40; ++i) {
        size_t from = caller.received.size();
        bool digit = i % 2 == 0;
        Clock::time_point typed = Clock::now();
        caller.send(digit ? "1" : "\b");
        ok = caller.waitFor(digit ? "1" : "\b \b", from, 2000);
        echoes.push_back(msSince(typed));
    }
    ok = ok && caller.answer("", "1\r");

    // A whole game set: every category zeroed in game 1.
    for (const char* category : {"2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D"}) {
        ok = ok && caller.answer("Change Which Dice:", "0\r");
        ok = ok && caller.answer("(2-D):", std::string(category) + "\r");
        ok = ok && caller.answer("Game Number", "1\r");
    }
    ok = ok && caller.answer("Another Game?", "N");
    for (int i = 0; ok && i < 4 && !caller.waitFor("reloads.", 0, 3000); ++i) caller.send("\r");

    int status = 0;
    Clock::time_point waiting = Clock::now();
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (msSince(waiting) > 10000) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ok = false;
            break;
        }
        caller.waitFor("\x01never", 0, 50);
    }
    fs::remove_all(dir);

    std::printf("visit completed:          %s\n", ok ? "yes" : "NO");
    std::printf("start to first byte:      median %.2f ms, min %.2f ms (%zu starts)\n",
                median(firstBytes),
                firstBytes.empty() ? 0 : *std::min_element(firstBytes.begin(), firstBytes.end()),
                firstBytes.size());
    std::printf(
        "keystroke to echo:        median %.3f ms, max %.3f ms (%zu keys)\n", median(echoes),
        echoes.empty() ? 0 : *std::max_element(echoes.begin(), echoes.end()), echoes.size());
    std::printf("peak memory of the visit: %.2f MB (VmHWM)\n", caller.peakMb);
    return ok ? 0 : 1;
}
