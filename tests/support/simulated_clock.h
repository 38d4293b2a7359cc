// The tests' clock: it stands at the time it is given and moves only when told, or when the
// door sleeps or waits, at once. A wait gives the far ends their turn at every whole second, as
// a real poll wakes the moment one of them acts: the caller's side first, the sysop's only when
// the caller has nothing; when neither acts the clock moves on to the next whole second.
#pragma once

#include <cstdint>

#include "platform/clock.h"
#include "support/scripted_caller.h"
#include "support/scripted_keyboard.h"

class SimulatedClock final : public Clock {
  public:
    explicit SimulatedClock(const LocalTime& start = {});
    void set(const LocalTime& when);
    // Time never runs backwards: a negative step is ignored.
    void advanceMs(int64_t ms);

    LocalTime now() const override;
    int64_t monotonicMs() const override { return ms_; }
    int msToNextSecond() const override;
    void sleepMs(int64_t ms) override { advanceMs(ms); }
    // A pause moves on at once, as a sleep does; a caller who hangs up before it is seen by
    // the pause's first look at the line.
    void awaitHangUp(Line&, int64_t maxMs) override { advanceMs(maxMs); }
    void awaitInput(Line& line, Console& console, int maxMs) override;
    void awaitLine(Line& line, int maxMs) override;

    // The far ends given their turn while the door waits (either may be absent).
    ScriptedCaller* caller = nullptr;
    ScriptedKeyboard* keyboard = nullptr;

  private:
    // Milliseconds since 1970 of local time with no zone applied: converting it is plain
    // calendar arithmetic, and no daylight saving change makes a day longer or shorter.
    int64_t ms_ = 0;
};
