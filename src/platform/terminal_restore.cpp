// The handlers are installed once, at the first registration. A fatal signal puts the
// terminals back and is then raised again with the handling it had before, so a crash still
// ends as a crash (a core file, or the sanitizer's report).
#include "platform/terminal_restore.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <exception>

namespace {

struct Registered {
    volatile sig_atomic_t active = 0;
    int inFd = -1;
    int outFd = -1;
    bool hasModes = false;
    struct termios saved {};
};

constexpr std::array<int, 7> kFatalSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE,
                                              SIGILL,  SIGTERM, SIGQUIT};

struct Registry {
    std::array<Registered, 4> terminals;
    std::array<struct sigaction, kFatalSignals.size()> previous{};
    std::terminate_handler previousTerminate = nullptr;
    bool installed = false;
};

Registry registry;

void onFatalSignal(int signalNumber) {
    terminalRestoreAll();
    for (size_t i = 0; i < kFatalSignals.size(); ++i)
        if (kFatalSignals[i] == signalNumber)
            sigaction(signalNumber, &registry.previous[i], nullptr);
    raise(signalNumber);
}

void onTerminate() {
    terminalRestoreAll();
    if (registry.previousTerminate != nullptr) registry.previousTerminate();
    std::abort();
}

void installHandlers() {
    if (registry.installed) return;
    registry.installed = true;
    std::atexit(terminalRestoreAll);
    registry.previousTerminate = std::set_terminate(onTerminate);
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kFatalSignals.size(); ++i) {
        struct sigaction& old = registry.previous[i];
        sigaction(kFatalSignals[i], nullptr, &old);
        // A signal someone chose to ignore stays ignored; termination requests stay with a
        // handler someone else installed.
        const bool isDefault = old.sa_handler == SIG_DFL && (old.sa_flags & SA_SIGINFO) == 0;
        const bool request = kFatalSignals[i] == SIGTERM || kFatalSignals[i] == SIGQUIT;
        if (old.sa_handler == SIG_IGN || (request && !isDefault)) continue;
        sigaction(kFatalSignals[i], &action, nullptr);
    }
}

}  // namespace

void terminalRegister(int inFd, int outFd, const struct termios* saved) {
    installHandlers();
    terminalUnregister(inFd);
    for (Registered& entry : registry.terminals) {
        if (entry.active) continue;
        entry.inFd = inFd;
        entry.outFd = outFd;
        entry.hasModes = saved != nullptr;
        if (saved != nullptr) entry.saved = *saved;
        entry.active = 1;
        return;
    }
}

void terminalUnregister(int inFd) {
    for (Registered& entry : registry.terminals)
        if (entry.active && entry.inFd == inFd) entry.active = 0;
}

void terminalRestoreAll() {
    // Plain colours, a visible cursor, and the shell's prompt below the door's last screen.
    static const char kLeave[] = "\x1b[0m\x1b[?25h\x1b[25;1H\r\n";
    for (Registered& entry : registry.terminals) {
        if (!entry.active) continue;
        entry.active = 0;
        if (entry.outFd >= 0 && write(entry.outFd, kLeave, sizeof kLeave - 1) < 0) {
            // Nothing more can be done for a terminal that is gone.
        }
        if (entry.hasModes) tcsetattr(entry.inFd, TCSANOW, &entry.saved);
    }
}
