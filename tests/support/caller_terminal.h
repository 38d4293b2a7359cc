// The caller's end of a door line of each kind the door meets: the scripted line, a plain
// stream on pipes and telnet on a socket; what the caller types and what it received.
#pragma once

#include <string>
#include <vector>

#include "support/harness.h"

enum class LineUnderTest { Scripted, Stream, Telnet };

inline constexpr LineUnderTest kLines[] = {LineUnderTest::Scripted, LineUnderTest::Stream,
                                           LineUnderTest::Telnet};

const char* nameOf(LineUnderTest kind);

// The door's line of one kind and the caller's end of it.
class CallerTerminal {
  public:
    CallerTerminal(Harness& h, LineUnderTest kind);
    ~CallerTerminal();
    CallerTerminal(const CallerTerminal&) = delete;
    CallerTerminal& operator=(const CallerTerminal&) = delete;

    void type(const std::string& bytes);
    // Everything the caller received since the last call, telnet's doubled 255 undone.
    std::string received();

  private:
    Harness& h_;
    LineUnderTest kind_;
    int callerWrites_ = -1, callerReads_ = -1;
    std::vector<int> fds_;
};

// What a dumb terminal shows after the bytes, as lines (trailing blanks cut): printable bytes
// (CP437 above 127 too) at the cursor, CR, LF, BS, and a form feed that clears it; any other
// control byte, ESC above all, is a test failure.
std::vector<std::string> dumbTerminalLines(const std::string& bytes);
