/*
 * Starts a program as a child on a pseudo-terminal, a socket pair or three pipes, and lets a test
 * act as the user at the other end. ptyStart forks, execs and reports a failed start. After that
 * nothing reads in the background: output is taken in only while a wait, a pump or a blocked write
 * runs pumpOnce, which keeps the raw bytes and feeds the screen model. The waits share pumpUntil
 * and differ only in their condition. The exit status is collected once, through reap, and
 * destroying the PtyProcess kills a child that is still running.
 */
#include "support/pty_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <unordered_map>

#include "platform/cp437.h"

extern char** environ;

namespace {

// Monotonic, so a change of the system's date does not shorten or stretch a deadline.
int64_t nowMs() {
    struct timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Never negative, because poll takes a negative time-out as "wait for ever".
int remainingMs(int64_t deadline) {
    const int64_t left = deadline - nowMs();
    return left > 0 ? static_cast<int>(left) : 0;
}

void closeFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

std::vector<std::string> environmentWith(const PtyOptions& options) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        bool replaced = false;
        // The "=" is part of the comparison, so replacing TERM leaves TERMINFO=... alone.
        for (const auto& [name, value] : options.environment)
            replaced = replaced || text.compare(0, name.size() + 1, name + "=") == 0;
        if (!replaced) entries.push_back(text);
    }
    for (const auto& [name, value] : options.environment) entries.push_back(name + "=" + value);
    return entries;
}

// The pointers lead into the strings of `texts`, which must outlive them and stay unchanged until
// the exec. execve needs the closing nullptr.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// In the child, between fork and exec.
[[noreturn]] void execChild(const PtyOptions& options, char* const* argv, char* const* envp,
                            std::array<int, 3> stdio, int statusFd) {
    // Only a session leader can take a controlling terminal, so setsid has to come first.
    if (options.stdio == ChildStdio::Pty) {
        setsid();
        ioctl(stdio[0], TIOCSCTTY, 0);
    }
    // The copies made by dup2 lack the close-on-exec flag, so 0 to 2 survive the exec. The
    // originals are closed below; for a pty they are one descriptor, and the repeated closes
    // merely fail.
    for (int fd = 0; fd < 3; ++fd) dup2(stdio[static_cast<size_t>(fd)], fd);
    for (int fd : stdio)
        if (fd > 2) close(fd);
    // Ignored signals stay ignored across an exec, and ptyStart ignores SIGPIPE in the parent.
    // Without this the child would inherit that. The signal mask is inherited too, so it is
    // emptied below.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (int signalNumber : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGTTOU})
        sigaction(signalNumber, &standard, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0) {
        // The error number goes up the status pipe, where ptyStart turns it into a message.
        const int err = errno;
        if (write(statusFd, &err, sizeof err) < 0) _exit(127);
        _exit(127);
    }
    execve(options.path.c_str(), argv, envp);
    const int err = errno;
    if (write(statusFd, &err, sizeof err) < 0) _exit(127);
    _exit(127);
}

// Our ends and the child's three standard fds.
bool makeStdio(PtyProcess& process, const PtyOptions& options, std::array<int, 3>& child) {
    int errors[2] = {-1, -1};
    if (options.stdio == ChildStdio::Pty) {
        struct winsize size {};
        size.ws_row = static_cast<unsigned short>(options.rows);
        size.ws_col = static_cast<unsigned short>(options.columns);
        int master = -1, slave = -1;
        if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return false;
        // With the master still open in the child, closing ours would not hang up the terminal.
        fcntl(master, F_SETFD, FD_CLOEXEC);
        fcntl(slave, F_SETFD, FD_CLOEXEC);
        process.toChild = process.fromChild = master;
        // A pty has no separate error stream: errorsFd stays -1, and what the child writes to
        // stderr arrives in `output`.
        child = {slave, slave, slave};
        return true;
    }
    if (pipe2(errors, O_CLOEXEC) != 0) return false;
    process.errorsFd = errors[0];
    if (options.stdio == ChildStdio::SocketPair) {
        int pair[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return false;
        process.toChild = process.fromChild = pair[0];
        child = {pair[1], pair[1], errors[1]};
        return true;
    }
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return false;
    process.toChild = in[1];
    process.fromChild = out[0];
    child = {in[0], out[1], errors[1]};
    return true;
}

void takeOutput(PtyProcess& process, const char* bytes, size_t length) {
    process.output.append(bytes, length);
    // On a pty the bytes are decoded as UTF-8, and a character cut off at the end of a read waits
    // in pendingUtf8. On a socket or pipe they go to the screen as they are.
    if (process.stdio == ChildStdio::Pty)
        screenWriteUtf8(process.screen, {bytes, length}, process.pendingUtf8);
    else
        screenWrite(process.screen, {bytes, length});
}

// One poll of the child's output and error streams; true when something was read.
bool pumpOnce(PtyProcess& process, int timeoutMs) {
    // With both streams closed `count` is 0 and poll simply sleeps for the time-out, which keeps
    // ptyWaitExit from spinning.
    std::array<struct pollfd, 2> fds{};
    nfds_t count = 0;
    if (process.fromChild >= 0 && !process.outputClosed)
        fds[count++] = {process.fromChild, POLLIN, 0};
    if (process.errorsFd >= 0) fds[count++] = {process.errorsFd, POLLIN, 0};
    if (poll(fds.data(), count, timeoutMs) <= 0) return false;
    bool got = false;
    for (nfds_t i = 0; i < count; ++i) {
        // Any event leads to a read, a hang-up included, since the read is what tells remaining
        // data from the end of the stream.
        if (fds[i].revents == 0) continue;
        char buffer[8192];
        const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
        const bool isOutput = fds[i].fd == process.fromChild;
        if (n > 0) {
            got = true;
            if (isOutput)
                takeOutput(process, buffer, static_cast<size_t>(n));
            else
                process.errors.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            if (isOutput)
                process.outputClosed = true;  // EIO from a pty whose child has gone
            else
                closeFd(process.errorsFd);
        }
    }
    return got;
}

bool reap(PtyProcess& process, int options) {
    // A second waitpid on a collected child would fail, so once it has exited the stored result is
    // returned.
    if (process.exited || process.pid <= 0) return process.exited;
    int status = 0;
    const pid_t done = waitpid(process.pid, &status, options);
    if (done != process.pid) return false;
    process.exited = true;
    // A child ended by a signal gets 128 plus its number, as in a shell: SIGKILL (9) gives 137.
    process.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

// The condition is tested before the deadline, so a time-out of 0 still succeeds when it already
// holds. Once both streams have ended nothing new can arrive, and the wait gives up early.
template <typename Condition>
bool pumpUntil(PtyProcess& process, int timeoutMs, Condition done) {
    const int64_t deadline = nowMs() + timeoutMs;
    for (;;) {
        if (done()) return true;
        const bool silent = (process.fromChild < 0 || process.outputClosed) && process.errorsFd < 0;
        if (silent || nowMs() >= deadline) return false;
        pumpOnce(process, remainingMs(deadline));
    }
}

}  // namespace

PtyProcess::~PtyProcess() {
    ptyKill(*this);
    // A pty or socket pair uses one descriptor for both directions, which must be closed only
    // once.
    if (fromChild != toChild) closeFd(fromChild);
    closeFd(toChild);
    fromChild = -1;
    closeFd(errorsFd);
}

bool ptyStart(PtyProcess& process, const PtyOptions& options) {
    signal(SIGPIPE, SIG_IGN);  // a child that is gone must not take the test with it
    process.stdio = options.stdio;
    std::array<int, 3> child{-1, -1, -1};
    int status[2] = {-1, -1};
    if (!makeStdio(process, options, child) || pipe2(status, O_CLOEXEC) != 0) {
        process.errors =
            std::string("cannot set up the child's input and output: ") + std::strerror(errno);
        return false;
    }
    std::vector<std::string> args{options.path};
    args.insert(args.end(), options.args.begin(), options.args.end());
    std::vector<std::string> environment = environmentWith(options);
    std::vector<char*> argv = pointersTo(args);
    std::vector<char*> envp = pointersTo(environment);

    process.pid = fork();
    if (process.pid == 0) execChild(options, argv.data(), envp.data(), child, status[1]);
    // The parent must drop the child's ends, or it would never see the end of the output. Repeated
    // descriptors are closed once: {5, 5, 5} closes 5 a single time.
    for (size_t i = 0; i < child.size(); ++i) {
        const bool seen = std::find(child.begin(), child.begin() + static_cast<long>(i),
                                    child[i]) != child.begin() + static_cast<long>(i);
        if (!seen && child[i] >= 0) close(child[i]);
    }
    // Our own write end has to go before the read below, which otherwise would never see the pipe
    // end. A successful exec closes the child's end and the read returns 0; a failed one delivers
    // an errno.
    close(status[1]);
    int err = 0;
    const ssize_t n = process.pid > 0 ? read(status[0], &err, sizeof err) : -1;
    close(status[0]);
    if (process.pid < 0 || n > 0) {
        process.errors =
            "cannot start " + options.path + ": " + std::strerror(process.pid < 0 ? errno : err);
        reap(process, 0);
        return false;
    }
    // Non-blocking, so that ptyWrite gets EAGAIN from a full channel and can read the child's
    // output meanwhile.
    fcntl(process.toChild, F_SETFL, fcntl(process.toChild, F_GETFL) | O_NONBLOCK);
    return true;
}

void ptyResize(PtyProcess& process, int rows, int columns) {
    struct winsize size {};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(process.toChild, TIOCSWINSZ, &size);
}

// The five seconds cover the whole text, not each write. Whatever is unsent by then is dropped
// without a report.
void ptyWrite(PtyProcess& process, std::string_view bytes) {
    const int64_t deadline = nowMs() + 5000;
    while (!bytes.empty() && process.toChild >= 0 && nowMs() < deadline) {
        const ssize_t n = write(process.toChild, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pumpOnce(process, 10);  // the child may be waiting for us to read
        } else {
            return;  // the child has gone
        }
    }
}

void ptyCloseInput(PtyProcess& process) {
    if (process.toChild == process.fromChild) {
        if (process.stdio == ChildStdio::SocketPair) {
            // Closes only our sending half: the child reads end of file, while its remaining
            // output can still be received.
            shutdown(process.toChild, SHUT_WR);
            return;
        }
        process.outputClosed = true;  // a pty is one device: hanging up ends both ways
        closeFd(process.toChild);
        process.fromChild = -1;
        return;
    }
    closeFd(process.toChild);
}

void ptyPump(PtyProcess& process, int ms) {
    pumpUntil(process, ms, [] { return false; });
}

bool ptyWaitUntil(PtyProcess& process, const std::function<bool()>& done, int timeoutMs) {
    return pumpUntil(process, timeoutMs, done);
}

bool ptyWaitForScreen(PtyProcess& process, std::string_view text, int timeoutMs) {
    return pumpUntil(process, timeoutMs, [&] { return screenContains(process.screen, text); });
}

// Text that appears while the cursor is hidden does not end this wait; both conditions must hold
// at the same moment.
bool ptyWaitForWholeScreen(PtyProcess& process, std::string_view text, int timeoutMs) {
    return pumpUntil(process, timeoutMs, [&] {
        return process.screen.cursorVisible && screenContains(process.screen, text);
    });
}

// Searches all the raw output since the start, so it also finds escape sequences and text no
// longer on the screen.
bool ptyWaitForOutput(PtyProcess& process, std::string_view bytes, int timeoutMs) {
    return pumpUntil(process, timeoutMs,
                     [&] { return process.output.find(bytes) != std::string::npos; });
}

std::optional<int> ptyWaitExit(PtyProcess& process, int timeoutMs) {
    const int64_t deadline = nowMs() + timeoutMs;
    // Output is read while waiting, because a child blocked on a full pipe or terminal could not
    // exit. The 20 ms slices bound how late a silent exit is noticed.
    while (!reap(process, WNOHANG)) {
        if (nowMs() >= deadline) return std::nullopt;
        if (!pumpOnce(process, std::min(remainingMs(deadline), 20))) {
            // Nothing to read: the child is still busy, or has closed its output.
        }
    }
    // Collects what the child wrote just before it ended.
    while (pumpOnce(process, 0)) {
    }
    return process.exitCode;
}

void ptyKill(PtyProcess& process) {
    // The pid of a collected child may belong to another process by now, so it must not be
    // signalled.
    if (process.pid <= 0 || process.exited) return;
    kill(process.pid, SIGKILL);
    reap(process, 0);
}

void screenWriteUtf8(Screen& screen, std::string_view text, std::string& pending) {
    static const std::unordered_map<std::string, uint8_t> reverse = [] {
        std::unordered_map<std::string, uint8_t> map;
        // Counting down lets the lowest code win if two codes share the same UTF-8 text.
        for (int ch = 255; ch >= 1; --ch)
            map[cp437ToUtf8(static_cast<uint8_t>(ch))] = static_cast<uint8_t>(ch);
        return map;
    }();
    const std::string bytes = pending + std::string(text);
    pending.clear();
    size_t i = 0;
    while (i < bytes.size()) {
        size_t ascii = i;
        while (ascii < bytes.size() && static_cast<uint8_t>(bytes[ascii]) < 0x80) ++ascii;
        screenWrite(screen, std::string_view(bytes).substr(i, ascii - i));
        i = ascii;
        if (i == bytes.size()) break;
        const auto lead = static_cast<uint8_t>(bytes[i]);
        // The lead byte gives the length: 0xE2 means 3. If only E2 94 has arrived, both bytes go
        // to `pending`, and the next call puts them in front of its text. A sequence without a
        // CP437 code prints as "?".
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (i + length > bytes.size()) {
            pending = bytes.substr(i);
            break;
        }
        const auto found = reverse.find(bytes.substr(i, length));
        screenPrint(screen, found != reverse.end() ? found->second : static_cast<uint8_t>('?'));
        i += length;
    }
}
