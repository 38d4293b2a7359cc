// The caller's bytes go one at a time through a parser of what terminals send, kept as data:
// for each state, byte ranges with what the byte gives and the state after it, later rows
// overriding earlier ones, made at compile time into one look per byte. Sequences are followed
// by state alone, nothing is kept, so one of any length is consumed to its final byte, and a
// sequence split across reads at any byte is decoded the same. A control character other than
// ESC ends a sequence and counts as itself: Enter and Backspace are never lost to a sequence
// left unfinished.
#include "door/caller_keys.h"

#include <array>

namespace {

constexpr uint8_t kBackspace = 8;

enum State : uint8_t {
    kText,
    kAfterEnter,      // a NUL now is telnet's CR NUL, not a scan code's
    kScanCode,        // after NUL: a DOS terminal's extended key
    kEscape,          // after ESC
    kIntermediate,    // ESC and intermediate bytes, until a final byte
    kControlFirst,    // after ESC [ or CSI: "[" begins the Linux console's F1-F5 (ESC [ [ A)
    kControl,         // parameters and intermediates, until a final byte
    kUtf8Last,        // continuation bytes still to come: one,
    kUtf8SecondLast,  // two,
    kUtf8ThirdLast,   // three
    kStates
};

enum class Take : uint8_t {
    Byte,       // the byte as it is
    Backspace,  // DEL
    Nothing,    // part of a key that types nothing
    Again,      // the byte is taken again in the next state
};

// What one byte gives in one state, Again resolved: the editor's byte (0 for nothing) and
// the state after it.
struct Step {
    uint8_t typed = 0;
    State next = kText;
};

struct Rule {
    State state;
    uint8_t low;
    uint8_t high;
    Take take;
    State next;
};

constexpr Rule kRules[] = {
    {kText, 0x00, 0x00, Take::Nothing, kScanCode},
    {kText, 0x01, 0x1F, Take::Byte, kText},
    {kText, '\r', '\r', Take::Byte, kAfterEnter},
    {kText, 0x1B, 0x1B, Take::Nothing, kEscape},
    {kText, 0x20, 0x7E, Take::Byte, kText},
    {kText, 0x7F, 0x7F, Take::Backspace, kText},
    {kText, 0x80, 0xFF, Take::Nothing, kText},     // 8-bit controls, stray or invalid UTF-8 bytes
    {kText, 0x8F, 0x8F, Take::Nothing, kControl},  // SS3
    {kText, 0x9B, 0x9B, Take::Nothing, kControlFirst},  // CSI
    {kText, 0xC2, 0xDF, Take::Nothing, kUtf8Last},
    {kText, 0xE0, 0xEF, Take::Nothing, kUtf8SecondLast},
    {kText, 0xF0, 0xF4, Take::Nothing, kUtf8ThirdLast},

    {kAfterEnter, 0x00, 0xFF, Take::Again, kText},
    {kAfterEnter, 0x00, 0x00, Take::Nothing, kText},

    {kScanCode, 0x00, 0xFF, Take::Nothing, kText},
    // No extended key has the scan code of Enter or Backspace: a NUL left alone keeps neither.
    {kScanCode, '\r', '\r', Take::Again, kText},
    {kScanCode, kBackspace, kBackspace, Take::Again, kText},

    {kEscape, 0x00, 0xFF, Take::Again, kText},
    {kEscape, 0x1B, 0x1B, Take::Nothing, kEscape},
    {kEscape, 0x20, 0x2F, Take::Nothing, kIntermediate},
    {kEscape, 0x30, 0x7F, Take::Nothing, kText},  // Alt and a key
    {kEscape, '[', '[', Take::Nothing, kControlFirst},
    {kEscape, 'O', 'O', Take::Nothing, kControl},  // SS3, parameters allowed (ESC O 2 P)

    {kIntermediate, 0x00, 0xFF, Take::Again, kText},
    {kIntermediate, 0x1B, 0x1B, Take::Nothing, kEscape},
    {kIntermediate, 0x20, 0x2F, Take::Nothing, kIntermediate},
    {kIntermediate, 0x30, 0x7E, Take::Nothing, kText},
    {kIntermediate, 0x7F, 0x7F, Take::Nothing, kIntermediate},

    {kControlFirst, 0x00, 0xFF, Take::Again, kControl},
    {kControlFirst, '[', '[', Take::Nothing, kControl},

    {kControl, 0x00, 0xFF, Take::Again, kText},
    {kControl, 0x1B, 0x1B, Take::Nothing, kEscape},
    {kControl, 0x20, 0x3F, Take::Nothing, kControl},
    {kControl, 0x40, 0x7E, Take::Nothing, kText},
    {kControl, 0x7F, 0x7F, Take::Nothing, kControl},

    {kUtf8Last, 0x00, 0xFF, Take::Again, kText},
    {kUtf8Last, 0x80, 0xBF, Take::Nothing, kText},
    {kUtf8SecondLast, 0x00, 0xFF, Take::Again, kText},
    {kUtf8SecondLast, 0x80, 0xBF, Take::Nothing, kUtf8Last},
    {kUtf8ThirdLast, 0x00, 0xFF, Take::Again, kText},
    {kUtf8ThirdLast, 0x80, 0xBF, Take::Nothing, kUtf8SecondLast},
};

struct RuleStep {
    Take take = Take::Nothing;
    State next = kText;
};

using RuleTable = std::array<std::array<RuleStep, 256>, kStates>;
using StepTable = std::array<std::array<Step, 256>, kStates>;

constexpr RuleTable ruleTable() {
    RuleTable table{};
    for (const Rule& rule : kRules)
        for (int byte = rule.low; byte <= rule.high; ++byte)
            table[rule.state][byte] = {rule.take, rule.next};
    return table;
}

// One look per byte: a byte taken again is followed to where it lands.
constexpr StepTable stepTable() {
    const RuleTable ruled = ruleTable();
    StepTable table{};
    for (int state = 0; state < kStates; ++state) {
        for (int byte = 0; byte < 256; ++byte) {
            RuleStep step = ruled[state][byte];
            while (step.take == Take::Again) step = ruled[step.next][byte];
            const uint8_t typed = step.take == Take::Byte        ? static_cast<uint8_t>(byte)
                                  : step.take == Take::Backspace ? kBackspace
                                                                 : 0;
            table[state][byte] = {typed, step.next};
        }
    }
    return table;
}

constexpr StepTable kSteps = stepTable();

}  // namespace

uint8_t decodeCallerByte(CallerKeys& keys, uint8_t byte) {
    // Typed text, most of what comes, leaves the state as it is.
    if (keys.state == kText && byte >= 0x20 && byte <= 0x7E) return byte;
    const Step step = kSteps[keys.state][byte];
    keys.state = step.next;
    return step.typed;
}
