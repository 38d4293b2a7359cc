// The caller sees the colours the console shows: random prints with markup and random drawing
// (boxes, blanked lines, clearing, new lines) on an ANSI colour caller, the bytes sent to the
// caller fed through the same terminal interpreter as the console, and every cell of the text
// rows (character, colour, blink, brightness) the same on both screens; for a "/UTF8"
// caller, after decoding the UTF-8 it receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "display/display.h"
#include "door/door.h"
#include "door/draw.h"
#include "platform/screen.h"
#include "support/fuzz_bytes.h"
#include "support/harness.h"
#include "support/pty_process.h"

namespace {

constexpr int kTextRows = 23;

struct Random {
    FuzzBytes fuzz;
    int between(int low, int high) {
        return low + static_cast<int>(fuzz.below(static_cast<size_t>(high - low + 1)));
    }
    Colour colour(int highest) { return static_cast<Colour>(between(0, highest)); }
    ColourPair colours() { return {.foreground = colour(15), .background = colour(7)}; }
    // Letters, markup codes and prefixes, and a few CP437 pictures.
    std::string text() {
        static const std::string kPieces = "abcXYZ @^|{}~`*%%**\xb3\xc4\xdb";
        std::string out;
        for (int n = between(0, 24); n > 0; --n) out += kPieces[fuzz.below(kPieces.size())];
        return out;
    }
};

// How many new lines the cursor can take before the text rows scroll. Scrolling is left out:
// the caller's taller terminal scrolls at its own bottom row, not at the console's row 23.
int lastRowWithoutScroll(const Door& door) {
    return kTextRows - door.display.cursorRow;
}

// Draws one random thing; returns its name for the failure message.
std::string randomDrawing(Door& door, Random& r) {
    const int kind = r.between(0, 9);
    switch (kind) {
        case 0:
            clearScreen(door, r.colour(7));
            break;
        case 1:
            clearToLineEnd(door, {.row = r.between(1, kTextRows), .column = r.between(1, 80)},
                           r.colour(7));
            break;
        case 2:
            clearSpan(door, {.row = r.between(1, kTextRows), .column = r.between(1, 60)},
                      r.between(0, 20), r.colour(7));
            break;
        case 3: {
            const int top = r.between(1, 18), left = r.between(1, 60);
            drawBox(door, {.topLeft = {.row = top, .column = left},
                           .bottomRight = {.row = top + r.between(2, 4),
                                           .column = left + r.between(5, 16)},
                           .frame = static_cast<FrameStyle>(r.between(0, 4)),
                           .border = r.colours(),
                           .fill = r.colours(),
                           .shadow = (r.between(0, 1)) != 0,
                           .title = r.fuzz.oneIn(2) ? "" : "Title",
                           .titleColours = r.colours()});
            break;
        }
        case 4:  // new lines that stay above the bottom row
            newLines(door, std::min(r.between(1, 3), lastRowWithoutScroll(door)));
            break;
        default: {
            const std::string text = r.text();
            const ColourPair colours = r.colours();
            const int blink = r.between(0, 1);
            const int row = r.fuzz.oneIn(3) ? 0 : r.between(1, kTextRows);
            // The text ends on its row: a wrap from row 23 would scroll.
            const bool fits = door.display.cursorColumn + static_cast<int>(text.size()) <= 80;
            const int column = fits && r.fuzz.oneIn(3) ? 0 : r.between(1, 56);
            const int rowUsed = row != 0 ? row : door.display.cursorRow;
            const int newLine = rowUsed < kTextRows ? r.between(0, 1) : 0;
            const int centre = r.between(0, 1), markup = r.fuzz.oneIn(4) ? 0 : 1;
            displayText(door, text, colours, {.row = row, .column = column},
                        {.blink = blink != 0, .centred = centre != 0, .markup = markup != 0},
                        {.newLine = newLine != 0});
            break;
        }
    }
    static const char* const kNames[] = {"clearScreen", "clearToLineEnd", "clearSpan", "drawBox",
                                         "newLines"};
    return kind < 5 ? kNames[kind] : "displayText";
}

// What a cell shows: a blank's foreground, brightness and blink cannot be seen.
Cell shownCell(Cell cell) {
    if (cell.ch == ' ') cell.attr &= 0x70;
    return cell;
}

std::string cellText(const Cell& cell) {
    return "'" + std::string(1, static_cast<char>(cell.ch)) + "' attr " + std::to_string(cell.attr);
}

TEST(ColourEquality, CallerCellsEqualConsoleCellsAfterRandomDrawing) {
    Random r{FuzzBytes(20261221)};
    for (int run = 0; run < 2000; ++run) {
        Harness h;
        harnessInit(h, {.copyDataFiles = false});
        // Every other run the caller has a UTF-8 terminal ("/UTF8") and decodes what it gets.
        if (run % 2 == 1) {
            h.door.state.utf8Caller = true;
            h.caller.onSend = [&h, pending = std::string()](Line&, std::string_view bytes) mutable {
                screenWriteUtf8(h.callerScreen, bytes, pending);
            };
        }
        clearScreen(h.door);
        std::string calls;
        for (int call = 0; call < 12; ++call) {
            calls += randomDrawing(h.door, r) + " ";
            bool same = true;
            for (int row = 1; row <= kTextRows && same; ++row) {
                for (int column = 1; column <= 80 && same; ++column) {
                    const Cell console = shownCell(screenCell(h.door.console.screen, row, column));
                    const Cell caller = shownCell(screenCell(h.callerScreen, row, column));
                    same = console == caller;
                    if (!same)
                        ADD_FAILURE()
                            << "run " << run << " after " << calls << "at " << row << "," << column
                            << ": caller " << cellText(caller) << ", console " << cellText(console);
                }
            }
            if (!same) break;
        }
    }
}

}  // namespace
