// How a visit ends. The wait that sees the end returns it, every step passes it up unchanged,
// and the visit's top saves the game set under way, shows the closing screen and writes the
// drop file back. A run-time failure stays a RuntimeError until the top catches it.
#pragma once

#include <optional>

enum class Ending {
    CallerGone,     // the line dropped, the BBS's hang-up signals, a local keyboard closed
    IdleTimeout,    // the door's own inactivity limit
    TimeUp,         // the caller's minutes on the BBS are used up
    SysopSentBack,  // the sysop's F8
    Left,           // the visit's own end: the caller is done, or the door turned the visit away
    LeftToResume,   // the caller is done and the game set under way is kept, to be resumed
    SystemTooOld,   // the system check at start-up: back without a goodbye
    NotStarted,     // start-up gave up before there was a caller: nothing is written back
};

constexpr int kIdleLimitSeconds = 300;  // the door's own inactivity limit: IdleTimeout

// A step that may end the visit: nothing, or the Ending to pass up.
using MaybeEnding = std::optional<Ending>;

// The endings that leave a game set under way, which the game's top then saves.
constexpr bool endingKeepsGameSet(Ending ending) {
    return ending == Ending::CallerGone || ending == Ending::IdleTimeout ||
           ending == Ending::TimeUp || ending == Ending::SysopSentBack ||
           ending == Ending::LeftToResume;
}
