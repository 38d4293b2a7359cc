// Waiting for input. The door's waits look for input already there and draw the console; the
// clock then waits, the system's in poll.
#include "platform/wait.h"

#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <vector>

#include "platform/line_stream.h"

void waitForInput(Clock& clock, Line& line, Console& console, int maxMs) {
    if (inputWaiting(line, console)) return;
    // The last screen may find the attached sysop gone: news for the caller to look at, as
    // when the socket says so, never a reason to sleep out the wait.
    const bool attached = consoleServerAttached(console.server);
    consoleFlush(console);
    if (attached && !consoleServerAttached(console.server)) return;
    clock.awaitInput(line, console, maxMs);
}

void waitForLine(Clock& clock, Line& line, int maxMs) {
    if (lineInputWaiting(line)) return;
    clock.awaitLine(line, maxMs);
}

bool inputWaiting(Line& line, Console& console) {
    return lineInputWaiting(line) || consoleKeyWaiting(console);
}

bool lineInputWaiting(Line& line) {
    return !line.received.empty() || lineHangUpSignalled(line);
}

void pollForInput(Line& line, Console& console, int maxMs) {
    std::vector<struct pollfd> fds;
    const int lineFd = linePollFd(line);
    const int keyboardFd = consolePollFd(console);
    if (lineFd >= 0) fds.push_back({lineFd, POLLIN, 0});
    if (keyboardFd >= 0) fds.push_back({keyboardFd, POLLIN, 0});
    // The console socket joins the same wait: no wake-up of its own while no one connects.
    consoleServerPollFds(console.server, fds);
    int timeout = std::max(maxMs, 0);
    const int settle = consoleKeySettleMs(console);
    if (settle >= 0) timeout = std::min(timeout, settle);
    // A hang-up signal or a new size of the sysop's terminal between the last look at its
    // flag (the console drawn before this wait looked at the size) and the poll would sleep
    // out the whole wait: the signals are held from the look on, and the poll lets them in.
    sigset_t waking, previous;
    sigemptyset(&waking);
    sigaddset(&waking, SIGHUP);
    sigaddset(&waking, SIGTERM);
    sigaddset(&waking, SIGWINCH);
    pthread_sigmask(SIG_BLOCK, &waking, &previous);
    const timespec limit{timeout / 1000, static_cast<long>(timeout % 1000) * 1000000L};
    const bool news = inputWaiting(line, console) || consoleRedrawDue(console);
    const int ready = news ? 0 : ppoll(fds.data(), fds.size(), &limit, &previous);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (ready <= 0) return;  // time up, or a signal: the caller looks again
    bool serverReady = false;
    for (const struct pollfd& entry : fds) {
        if (entry.revents == 0) continue;
        if (entry.fd == lineFd) lineReadAvailable(line);
        if (entry.fd == keyboardFd) consoleReadAvailable(console);
        serverReady = serverReady || consoleServerOwnsFd(console.server, entry.fd);
    }
    if (serverReady) consoleServerServe(console.server);
}

void pollForLine(Line& line, int maxMs) {
    struct pollfd entry = {linePollFd(line), POLLIN, 0};
    if (poll(&entry, 1, std::max(maxMs, 0)) > 0) lineReadAvailable(line);
}
