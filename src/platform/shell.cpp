// The sysop's shell. The terminal is handed back in the modes the sysop had before the
// program started, with a full-screen scroll region and a visible cursor; the program keeps
// out of the way (it ignores the keyboard's interrupt, quit and stop signals) until
// the shell ends, then takes the terminal back in raw mode and redraws it from the cells.
#include "platform/shell.h"

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace {

// Signals the program may ignore or catch; the shell gets them back in their default form.
constexpr std::array<int, 9> kChildDefaultSignals = {SIGINT,  SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN,
                                                     SIGTTOU, SIGHUP,  SIGTERM, SIGCHLD};

// What the keyboard can send the program while the shell has the terminal in its normal modes.
constexpr std::array<int, 3> kKeyboardSignals = {SIGINT, SIGQUIT, SIGTSTP};

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

// In the child, between fork and exec: only async-signal-safe calls. The signals in their
// default form, the console terminal as standard input, output and error, nothing else open.
void prepareShellChild(const Console& console) {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (int signalNumber : kChildDefaultSignals) sigaction(signalNumber, &standard, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    if (console.inFd != STDIN_FILENO) dup2(console.inFd, STDIN_FILENO);
    if (console.outFd != STDOUT_FILENO) dup2(console.outFd, STDOUT_FILENO);
    if (console.outFd != STDERR_FILENO) dup2(console.outFd, STDERR_FILENO);
    // The caller's line and every other file of the door stay with the door.
    if (close_range(3, ~0U, 0) != 0) {
        long last = sysconf(_SC_OPEN_MAX);
        for (long fd = 3; fd < (last > 0 ? last : 1024); ++fd) close(static_cast<int>(fd));
    }
}

// Waits for the shell; a shell stopped by the keyboard is continued, since nobody else would.
void waitForShell(pid_t pid) {
    for (;;) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WUNTRACED);
        if (done < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (WIFSTOPPED(status)) {
            kill(pid, SIGCONT);
            continue;
        }
        return;
    }
}

// A shell with job control may leave its own process group in the foreground when it dies.
void restoreForeground(int fd, pid_t foreground) {
    if (foreground <= 0 || tcgetpgrp(fd) == foreground) return;
    sigset_t ttou, previous;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &previous);
    tcsetpgrp(fd, foreground);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void runOnTerminal(Console& console) {
    const std::string path = sysopShellPath();
    consoleSuspendTerminal(console);
    writeAll(console.outFd, "\x1b[0m\x1b[r\x1b[2J\x1b[H\x1b[?25h");

    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    std::array<struct sigaction, kKeyboardSignals.size()> before{};
    for (size_t i = 0; i < kKeyboardSignals.size(); ++i)
        sigaction(kKeyboardSignals[i], &ignore, &before[i]);
    const pid_t foreground = tcgetpgrp(console.inFd);

    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    const pid_t pid = fork();
    if (pid == 0) {
        prepareShellChild(console);
        execv(argv[0], argv);
        _exit(127);  // the shell could not be started
    }
    if (pid > 0) waitForShell(pid);

    restoreForeground(console.inFd, foreground);
    for (size_t i = 0; i < kKeyboardSignals.size(); ++i)
        sigaction(kKeyboardSignals[i], &before[i], nullptr);
    writeAll(console.outFd, "\x1b[0m\x1b[2J\x1b[H");
    consoleResumeTerminal(console);
}

}  // namespace

std::string sysopShellPath() {
    const char* shell = std::getenv("SHELL");
    return shell != nullptr && *shell != '\0' ? std::string(shell) : std::string("/bin/sh");
}

bool runSysopShell(Console& console) {
    Screen& screen = console.screen;
    const int top = screen.scrollTop;
    const int bottom = screen.scrollBottom;
    // All 25 rows belong to the shell while it runs.
    screen.scrollTop = 1;
    screen.scrollBottom = kScreenRows;
    screenClear(screen, 0x07);
    screen.row = 1;
    screen.column = 1;
    screen.cursorVisible = true;

    const bool ran = console.kind == ConsoleKind::Terminal && console.inputIsTerminal &&
                     console.inFd >= 0 && console.outFd >= 0;
    if (ran) {
        consoleFlush(console);
        runOnTerminal(console);
    }

    screenClear(screen, 0x07);
    screen.scrollTop = top;
    screen.scrollBottom = bottom;
    screen.row = 1;
    screen.column = 1;
    consoleInvalidate(console);
    consoleFlush(console);
    return ran;
}
