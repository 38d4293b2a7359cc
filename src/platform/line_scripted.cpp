// The scripted line of the tests: input from a queue, every send collected and shown to the
// test's hook (the model of the caller's screen).
#include "platform/line.h"

void lineOpenScripted(Line& line) {
    line.kind = LineKind::Scripted;
    line.inFd = -1;
    line.outFd = -1;
    line.ownsFds = false;
    line.carrierGone = false;
    line.received.clear();
    line.telnet = {};
}

void lineQueueInput(Line& line, std::string_view bytes) {
    line.received.insert(line.received.end(), bytes.begin(), bytes.end());
}
