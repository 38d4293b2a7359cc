// Waiting for input. The door's waits look for input already there and draw the console; the
// clock then waits, the system's in poll.
#include "platform/wait.h"

#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <vector>

#include "platform/line_stream.h"

namespace {

// A hang-up signal or a new size of the sysop's terminal between the last look at its flag and
// the poll would sleep out the whole wait: the signals are held from the look (`news`) on, and
// the poll lets them in. Returns poll's count, 0 when there was news.
template <typename News>
int pollUnlessNews(std::vector<struct pollfd>& fds, int timeoutMs, News news) {
    sigset_t waking, previous;
    sigemptyset(&waking);
    sigaddset(&waking, SIGHUP);
    sigaddset(&waking, SIGTERM);
    sigaddset(&waking, SIGWINCH);
    pthread_sigmask(SIG_BLOCK, &waking, &previous);
    const timespec limit{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1000000L};
    const int ready = news() ? 0 : ppoll(fds.data(), fds.size(), &limit, &previous);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return ready;
}

// A line whose end the kernel does not report is looked at once a second.
constexpr int kHangUpLookMs = 1000;

}  // namespace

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
    const int ready = pollUnlessNews(fds, timeout, [&line, &console] {
        return inputWaiting(line, console) || consoleRedrawDue(console);
    });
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

void pollForHangUp(Line& line, int maxMs) {
    std::vector<struct pollfd> fds;
    const int lineFd = linePollFd(line);
    // No POLLIN: the caller's bytes wait in the kernel as they do between prompts. The far
    // end's close shows as POLLHUP, POLLERR or, on a socket, POLLRDHUP.
    if (lineFd >= 0) fds.push_back({lineFd, POLLRDHUP, 0});
    int timeout = std::max(maxMs, 0);
    if (!lineHangUpWakesPoll(line)) timeout = std::min(timeout, kHangUpLookMs);
    pollUnlessNews(fds, timeout, [&line] { return lineHangUpSignalled(line); });
}
