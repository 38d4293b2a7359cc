// SIGHUP and SIGTERM from the BBS end the call as a lost carrier does: the handler only
// notes the signal, and the line reports it as carrier loss at the next look, so the hang-up
// runs in the program's own flow (game set saved, drop file written back). SIGPIPE is
// ignored: a write to a caller who has gone fails with EPIPE instead of killing the door.
#pragma once

#include <csignal>

// Installs the handlers; a signal noted before is forgotten.
void installHangUpHandlers();
void ignoreBrokenPipe();
// The flag the handlers set, for the line to watch.
const volatile std::sig_atomic_t* hangUpSignalFlag();
