#include "door/hangup.h"

namespace {

// The one global the door has: a signal handler can reach nothing else.
volatile std::sig_atomic_t hangUpSignalled = 0;

extern "C" void noteHangUp(int) {
    hangUpSignalled = 1;
}

void handle(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a wait in poll or write ends at once
    sigaction(signalNumber, &action, nullptr);
}

}  // namespace

void installHangUpHandlers() {
    hangUpSignalled = 0;
    handle(SIGHUP, noteHangUp);
    handle(SIGTERM, noteHangUp);
}

void ignoreBrokenPipe() {
    handle(SIGPIPE, SIG_IGN);
}

const volatile std::sig_atomic_t* hangUpSignalFlag() {
    return &hangUpSignalled;
}
