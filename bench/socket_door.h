// The real door started as a BBS starts it for a telnet caller: standard input and output on
// one end of a socket, the bench holding the other end as the caller. Shared by the benches
// that measure whole visits.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace socket_door {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

inline double msSince(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

inline long environmentNumber(const char* name, long fallback, long low, long high) {
    const char* text = std::getenv(name);
    if (text == nullptr) return fallback;
    const long value = std::strtol(text, nullptr, 10);
    return value >= low && value <= high ? value : fallback;
}

// The value at `share` (0-1) of the sorted values: 0.5 the median, 0.99 the 99th percentile.
inline double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5)];
}

// A node directory with the game's data files, a door configuration and a DOOR32.SYS for an
// ANSI caller with an hour left; removed with the object.
struct NodeDirectory {
    fs::path path;
    NodeDirectory() {
        path = fs::temp_directory_path() / ("lexidie-bench-" + std::to_string(getpid()));
        fs::create_directories(path);
        for (const char* name : {"LEXIDIE.DIC", "LEXIDIE.DIX", "LEXIDIE.INS"})
            fs::copy_file(fs::path(LEXIDIE_DATA_DIR) / name, path / name,
                          fs::copy_options::overwrite_existing);
        std::string config = "DOOR32.SYS\r\nBENCH BBS\r\nJane\r\nSysop\r\n";
        for (const char* line : {"0", "0", "50", "0", "N", "60", "0", "NONE", "NONE", "", "", "N"})
            config += std::string(line) + "\r\n";
        for (int i = 0; i < 10; ++i) config += "000=00/00\r\n";
        for (int i = 0; i < 5; ++i) config += "XXXX/YYYY\r\n";
        std::ofstream(path / "lexidie.cfg", std::ios::binary) << config;
        std::ofstream(path / "DOOR32.SYS", std::ios::binary)
            << "2\r\n-1\r\n38400\r\nBench BBS 1.0\r\n7\r\nJOHN "
               "BENCH\r\nJOHN\r\n10\r\n60\r\n1\r\n1\r\n";
    }
    ~NodeDirectory() { fs::remove_all(path); }
    NodeDirectory(const NodeDirectory&) = delete;
    NodeDirectory& operator=(const NodeDirectory&) = delete;
};

// The caller's end of the socket to a running door.
struct Caller {
    pid_t door = -1;
    int fd = -1;
    Steady::time_point started;
    std::string received;
    long peakKb = 0;  // the door's memory high-water mark (VmHWM), looked at after every read

    // The door's VmHWM now, kept when higher. The mark only grows, so the last look before
    // the door ends covers the whole visit up to then.
    void lookAtPeakMemory() {
        std::ifstream status("/proc/" + std::to_string(door) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0) peakKb = std::max(peakKb, std::stol(line.substr(6)));
    }

    bool answersProbe = true;  // a terminal that answers the cursor-position question

    // Reads until `text` has arrived after `from`, or `ms` passed; true when it came. The
    // door's question for the cursor position is answered as an ANSI terminal answers it,
    // unless the terminal is one that does not.
    bool waitFor(const std::string& text, size_t from, int ms) {
        const Steady::time_point start = Steady::now();
        while (received.find(text, from) == std::string::npos) {
            const int left = ms - static_cast<int>(msSince(start));
            if (left <= 0) return false;
            struct pollfd p = {fd, POLLIN, 0};
            if (poll(&p, 1, left) <= 0) continue;
            char buffer[4096];
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) return false;
            const size_t before = received.size();
            received.append(buffer, static_cast<size_t>(n));
            lookAtPeakMemory();
            if (answersProbe &&
                received.find("\x1b[6n", before > 3 ? before - 3 : 0) != std::string::npos &&
                !send("\x1b[1;1R"))
                return false;
        }
        return true;
    }
    bool send(const std::string& bytes) const {
        return write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    // Waits for `prompt`, forgets what came so far and types `keys`.
    bool answer(const std::string& prompt, const std::string& keys) {
        if (!waitFor(prompt, 0, 15000)) return false;
        received.clear();
        return send(keys);
    }
};

// How a program is started: back to back as a busy BBS does (vfork: the parent waits only
// for the exec), or by fork, which copies the parent's page tables first.
enum class Spawn { Vfork, Fork };

// Starts `argv` in `dir` with its standard input and output on a socket, as a BBS does;
// `started` is taken just before the fork.
inline Caller startOnSocket(const std::vector<std::string>& argv, const fs::path& dir,
                            Spawn spawn = Spawn::Vfork) {
    Caller caller;
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        std::perror("socketpair");
        std::exit(1);
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    caller.started = Steady::now();
    const pid_t pid = spawn == Spawn::Vfork ? vfork() : fork();
    if (pid == 0) {
        dup2(pair[1], 0);
        dup2(pair[1], 1);
        if (chdir(dir.c_str()) != 0) _exit(127);
        execv(args[0], args.data());
        _exit(127);
    }
    close(pair[1]);
    caller.door = pid;
    caller.fd = pair[0];
    return caller;
}

// The door in `dir`, started with its configuration there.
inline Caller startDoor(const fs::path& dir, Spawn spawn = Spawn::Vfork) {
    return startOnSocket({LEXIDIE_BINARY, "lexidie.cfg"}, dir, spawn);
}

// Waits up to `ms` for the door to end by itself, reading what it sends and looking at its
// memory until then; false when it had to be killed.
inline bool waitForEnd(Caller& caller, int ms) {
    const Steady::time_point start = Steady::now();
    int status = 0;
    while (waitpid(caller.door, &status, WNOHANG) == 0) {
        caller.lookAtPeakMemory();
        if (msSince(start) > ms) {
            kill(caller.door, SIGKILL);
            waitpid(caller.door, &status, 0);
            close(caller.fd);
            return false;
        }
        caller.waitFor("\x01never", 0, 5);
    }
    close(caller.fd);
    return WIFEXITED(status);
}

inline void killDoor(Caller& caller) {
    kill(caller.door, SIGKILL);
    waitpid(caller.door, nullptr, 0);
    close(caller.fd);
}

// The floor's peak memory (VmHWM) in MB: the static one-byte C program, started as the door
// is, writes its byte and waits for the caller to hang up.
inline double floorPeakMb() {
    Caller floor = startOnSocket({LEXIDIE_FLOOR_BINARY}, fs::temp_directory_path());
    floor.waitFor("x", 0, 5000);
    floor.lookAtPeakMemory();
    killDoor(floor);
    return static_cast<double>(floor.peakKb) / 1024.0;
}

}  // namespace socket_door
