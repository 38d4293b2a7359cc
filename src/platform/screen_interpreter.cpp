// The ANSI interpreter behind screenWrite: a small state machine whose states are tables of
// byte ranges, each with an action and the next state. Parameters are collected into a
// bounded buffer; a sequence whose parameters overflow it is consumed and dropped whole.
#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "platform/screen.h"

namespace {

// The values are kept in Screen::parseState and index kStates, so their order must match that
// array.
enum State : int { kGround = 0, kEscape = 1, kCsi = 2 };
enum class Action { None, Print, Execute, Collect, StartCsi, Dispatch };

struct Transition {
    uint8_t first, last;
    Action action;
    State next;
};

// First matching range wins. CAN and SUB cancel a sequence, ESC restarts one, other control
// characters act even inside a sequence.
constexpr Transition kGroundTable[] = {
    {0x1b, 0x1b, Action::None, kEscape},
    {0x00, 0x1f, Action::Execute, kGround},
    {0x7f, 0x7f, Action::None, kGround},
    {0x20, 0xff, Action::Print, kGround},
};
// The last row takes whatever is not '[', so ESC 7 is swallowed with its second byte and text
// resumes after it. CAN, SUB and ESC have to stand before the 0x00-0x1f row, which would otherwise
// match them first.
constexpr Transition kEscapeTable[] = {
    {0x18, 0x18, Action::None, kGround}, {0x1a, 0x1a, Action::None, kGround},
    {0x1b, 0x1b, Action::None, kEscape}, {0x00, 0x1f, Action::Execute, kEscape},
    {'[', '[', Action::StartCsi, kCsi},  {0x00, 0xff, Action::None, kGround},
};
// Parameter bytes, markers and intermediates are collected unjudged; dispatch decides later
// whether it knows them. A byte from 0x80 up abandons the sequence and is not printed.
constexpr Transition kCsiTable[] = {
    {0x18, 0x18, Action::None, kGround}, {0x1a, 0x1a, Action::None, kGround},
    {0x1b, 0x1b, Action::None, kEscape}, {0x00, 0x1f, Action::Execute, kCsi},
    {0x20, 0x3f, Action::Collect, kCsi}, {0x40, 0x7e, Action::Dispatch, kGround},
    {0x7f, 0x7f, Action::None, kCsi},    {0x80, 0xff, Action::None, kGround},
};

struct StateTable {
    const Transition* begin;
    const Transition* end;
};
constexpr std::array<StateTable, 3> kStates = {{
    {std::begin(kGroundTable), std::end(kGroundTable)},
    {std::begin(kEscapeTable), std::end(kEscapeTable)},
    {std::begin(kCsiTable), std::end(kCsiTable)},
}};

// Longer parameter lists than any the door sends are junk.
constexpr size_t kMaxParamBytes = 32;
// Capping each number keeps parseNumbers and the cursor sums in dispatch far from int overflow.
constexpr int kMaxParamValue = 9999;

// ANSI colour order (black red green yellow blue magenta cyan white) to PC colour numbers.
constexpr std::array<uint8_t, 8> kAnsiToPc = {0, 4, 2, 6, 1, 5, 3, 7};

// The result holds at least one number, which lets dispatch read n[0] without a check. An empty
// text gives {0}, and "5;;12" gives {5, 0, 12}.
std::vector<int> parseNumbers(std::string_view text) {
    std::vector<int> numbers{0};
    for (char ch : text) {
        if (ch == ';') {
            numbers.push_back(0);
        } else if (ch >= '0' && ch <= '9') {
            // The cap is applied at each digit: after 9999 another 9 makes 99999, which goes back
            // to 9999.
            numbers.back() = std::min(numbers.back() * 10 + (ch - '0'), kMaxParamValue);
        }
    }
    return numbers;
}

// A missing or zero count or position means 1.
int atLeastOne(const std::vector<int>& numbers, size_t index) {
    return index < numbers.size() && numbers[index] > 0 ? numbers[index] : 1;
}

// Also called in the middle of a sequence. It leaves parseState and params alone, so the sequence
// goes on afterwards: a CR inside ESC[5C moves to column 1 and the 5C then still counts.
void execute(Screen& screen, uint8_t ch) {
    switch (ch) {
        case '\r':
            screenMoveTo(screen, screen.row, 1);
            break;
        case '\n':
            screenLineFeed(screen);
            break;
        case '\b':
            // In column 1 this asks for column 0 and relies on screenMoveTo to clamp it.
            screenMoveTo(screen, screen.row, screen.column - 1);
            break;
        case '\t':
            // Tab stops are columns 9, 17, 25 and so on. Columns 1 to 8 give 9, column 9 gives 8 /
            // 8 * 8 + 9 = 17, and column 80 gives 81, which screenMoveTo clamps.
            screenMoveTo(screen, screen.row, (screen.column - 1) / 8 * 8 + 9);
            break;
        case '\f':
            screenClear(screen, screen.attr);
            break;
        default:
            break;  // BEL and the rest: nothing to show
    }
}

// Numbers apply from left to right, each on the result of the one before: 0;1;33 goes 0x07, 0x0F,
// 0x0E. ESC[m arrives as {0} and so resets the colour. Numbers not listed change nothing.
void selectGraphics(Screen& screen, const std::vector<int>& numbers) {
    uint8_t attr = screen.attr;
    for (int n : numbers) {
        if (n == 0) {
            attr = 0x07;
        } else if (n == 1) {
            attr = static_cast<uint8_t>(attr | 0x08);
        } else if (n == 5) {
            attr = static_cast<uint8_t>(attr | 0x80);
        } else if (n >= 30 && n <= 37) {
            // The mask keeps the intensity bit along with background and blink, so 1;31 gives
            // bright red (0x0C).
            attr = static_cast<uint8_t>((attr & 0xF8) | kAnsiToPc[static_cast<size_t>(n - 30)]);
        } else if (n >= 40 && n <= 47) {
            // Blink and foreground survive the mask. The shift binds tighter than the |, so 44
            // adds 1 << 4 = 0x10.
            attr =
                static_cast<uint8_t>((attr & 0x8F) | kAnsiToPc[static_cast<size_t>(n - 40)] << 4);
        } else if (n >= 90 && n <= 97) {
            // Unlike 30-37 this sets the intensity bit itself, so 91 gives foreground 0x0C without
            // a 1 before it.
            attr =
                static_cast<uint8_t>((attr & 0xF0) | 0x08 | kAnsiToPc[static_cast<size_t>(n - 90)]);
        } else if (n >= 100 && n <= 107) {
            // Bit 7 of the attribute is blink, which leaves three bits for the background: 104
            // gives the same 0x10 as 44.
            attr =
                static_cast<uint8_t>((attr & 0x8F) | kAnsiToPc[static_cast<size_t>(n - 100)] << 4);
        }
    }
    screen.attr = attr;
}

// Modes 0 and 1 both include the cursor's own cell. Any other mode erases nothing.
void eraseInLine(Screen& screen, int mode) {
    if (mode == 0) screenEraseColumns(screen, screen.row, screen.column, kScreenColumns);
    if (mode == 1) screenEraseColumns(screen, screen.row, 1, screen.column);
    if (mode == 2) screenEraseColumns(screen, screen.row, 1, kScreenColumns);
}

void setScrollRegion(Screen& screen, const std::vector<int>& numbers) {
    const int top = atLeastOne(numbers, 0);
    const int bottom = numbers.size() > 1 && numbers[1] > 0 ? numbers[1] : kScreenRows;
    // A refused region leaves the old one in force. A region needs at least two rows; ESC[r alone
    // gives 1 to 25, the full screen.
    if (top >= bottom || bottom > kScreenRows) return;
    screen.scrollTop = top;
    screen.scrollBottom = bottom;
}

void privateMode(Screen& screen, const std::vector<int>& numbers, uint8_t final) {
    for (int n : numbers)
        if (n == 25) screen.cursorVisible = final == 'h';
}

// Runs on the final byte, with params holding all that came between '[' and it. Only digits and
// semicolons, after at most one leading '?', get past the checks.
void dispatch(Screen& screen, uint8_t final) {
    if (screen.paramsOverflow) return;
    const std::string_view params = screen.params;
    const bool isPrivate = !params.empty() && params.front() == '?';
    // Intermediate bytes or other markers: not ours.
    const bool plain = std::all_of(params.begin() + (isPrivate ? 1 : 0), params.end(),
                                   [](char ch) { return (ch >= '0' && ch <= '9') || ch == ';'; });
    if (!plain) return;
    const std::vector<int> n = parseNumbers(params.substr(isPrivate ? 1 : 0));
    if (isPrivate) {
        // Private sequences end here whatever their final byte, so ESC[?2J does not clear the
        // screen as ESC[2J does.
        if (final == 'h' || final == 'l') privateMode(screen, n, final);
        return;
    }
    switch (final) {
        case 'H':
        case 'f':
            screenMoveTo(screen, atLeastOne(n, 0), atLeastOne(n, 1));
            break;
        case 'A':
            screenMoveTo(screen, screen.row - atLeastOne(n, 0), screen.column);
            break;
        case 'B':
            screenMoveTo(screen, screen.row + atLeastOne(n, 0), screen.column);
            break;
        case 'C':
            screenMoveTo(screen, screen.row, screen.column + atLeastOne(n, 0));
            break;
        case 'D':
            screenMoveTo(screen, screen.row, screen.column - atLeastOne(n, 0));
            break;
        case 's':
            screen.savedRow = screen.row;
            screen.savedColumn = screen.column;
            break;
        case 'u':
            screenMoveTo(screen, screen.savedRow, screen.savedColumn);
            break;
        case 'K':
            eraseInLine(screen, n[0]);
            break;
        case 'J':
            if (n[0] == 2) screenClear(screen, screen.attr);
            break;
        case 'm':
            selectGraphics(screen, n);
            break;
        case 'r':
            setScrollRegion(screen, n);
            break;
        default:
            break;
    }
}

void step(Screen& screen, uint8_t byte) {
    // parseState is a plain int in a public struct; a value outside the three states is read as
    // ground and does not index past kStates.
    const int current =
        screen.parseState >= kGround && screen.parseState <= kCsi ? screen.parseState : kGround;
    const StateTable& table = kStates[static_cast<size_t>(current)];
    const Transition* t = std::find_if(table.begin, table.end, [byte](const Transition& r) {
        return byte >= r.first && byte <= r.last;
    });
    // The tables cover all 256 byte values, so this is reached only if an edit leaves a gap in
    // one.
    if (t == table.end) {
        screen.parseState = kGround;
        return;
    }
    switch (t->action) {
        case Action::None:
            break;
        case Action::Print:
            screenPrint(screen, byte);
            break;
        case Action::Execute:
            execute(screen, byte);
            break;
        case Action::StartCsi:
            // Cleared at the start of a sequence, not at its end, so the remains of a cancelled
            // one cannot leak into the next.
            screen.params.clear();
            screen.paramsOverflow = false;
            break;
        case Action::Collect:
            // A 33rd byte only sets the flag. The state stays kCsi, so the rest is still consumed
            // up to its final byte, where dispatch drops it, and none of it is printed as text.
            if (screen.params.size() < kMaxParamBytes)
                screen.params.push_back(static_cast<char>(byte));
            else
                screen.paramsOverflow = true;
            break;
        case Action::Dispatch:
            dispatch(screen, byte);
            break;
    }
    screen.parseState = t->next;
}

}  // namespace

// The parser's state lives in the screen, so a sequence may be split between calls: ESC[1 in one
// and ;5H in the next still move the cursor.
void screenWrite(Screen& screen, std::string_view bytes) {
    for (char ch : bytes) step(screen, static_cast<uint8_t>(ch));
    if (!bytes.empty()) screen.dirty = true;
}
