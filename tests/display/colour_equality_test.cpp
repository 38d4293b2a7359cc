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
    int16_t between(int low, int high) {
        return static_cast<int16_t>(
            low + static_cast<int>(fuzz.below(static_cast<size_t>(high - low + 1))));
    }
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
int16_t lastRowWithoutScroll(const Door& door) {
    return static_cast<int16_t>(kTextRows - door.display.cursorRow);
}

// Draws one random thing; returns its name for the failure message.
std::string randomDrawing(Door& door, Random& r) {
    const int16_t kind = r.between(0, 9);
    switch (kind) {
        case 0:
            clearScreen(door, r.between(0, 7));
            break;
        case 1:
            CLREOL(door, r.between(1, kTextRows), r.between(1, 80), r.between(0, 7));
            break;
        case 2:
            CLRMOL(door, r.between(1, kTextRows), r.between(1, 60), r.between(0, 20),
                   r.between(0, 7));
            break;
        case 3: {
            const int16_t top = r.between(1, 18), left = r.between(1, 60);
            BOXIT(door, top, left, static_cast<int16_t>(top + r.between(2, 4)),
                  static_cast<int16_t>(left + r.between(5, 16)), r.between(0, 4), r.between(0, 15),
                  r.between(0, 7), r.between(0, 15), r.between(0, 7), ' ', r.between(0, 1),
                  r.fuzz.oneIn(2) ? "" : "Title", r.between(0, 15), r.between(0, 7));
            break;
        }
        case 4:  // new lines that stay above the bottom row
            newLines(door, std::min<int16_t>(r.between(1, 3), lastRowWithoutScroll(door)));
            break;
        default: {
            const std::string text = r.text();
            const int16_t foreground = r.between(0, 15), background = r.between(0, 7);
            const int16_t blink = r.between(0, 1);
            const int16_t row = r.fuzz.oneIn(3) ? 0 : r.between(1, kTextRows);
            // The text ends on its row: a wrap from row 23 would scroll.
            const bool fits = door.display.cursorColumn + static_cast<int>(text.size()) <= 80;
            const int16_t column = fits && r.fuzz.oneIn(3) ? 0 : r.between(1, 56);
            const int16_t rowUsed = row != 0 ? row : door.display.cursorRow;
            const int16_t newLine = rowUsed < kTextRows ? r.between(0, 1) : int16_t{0};
            const int16_t centre = r.between(0, 1), markup = r.fuzz.oneIn(4) ? 0 : 1;
            displayText(door, text, foreground, background, blink, 0, row, column, newLine, centre,
                        0, markup);
            break;
        }
    }
    static const char* const kNames[] = {"clearScreen", "CLREOL", "CLRMOL", "BOXIT", "newLines"};
    return kind < 5 ? kNames[kind] : "displayText";
}

// What a cell shows: a blank's foreground, brightness and blink cannot be seen.
std::string cellText(const Cell& cell) {
    const int shown = cell.ch == ' ' ? cell.attr & 0x70 : cell.attr;
    return "'" + std::string(1, static_cast<char>(cell.ch)) + "' attr " + std::to_string(shown);
}

TEST(ColourEquality, CallerCellsEqualConsoleCellsAfterRandomDrawing) {
    Random r{FuzzBytes(20261221)};
    for (int run = 0; run < 1000; ++run) {
        Harness h;
        harnessInit(h, {.copyDataFiles = false});
        // Every other run the caller has a UTF-8 terminal ("/UTF8") and decodes what it gets.
        if (run % 2 == 1) {
            h.door.state.utf8Caller = true;
            h.door.line.onSend = [&h, pending = std::string()](Line&,
                                                               std::string_view bytes) mutable {
                screenWriteUtf8(h.callerScreen, bytes, pending);
            };
        }
        clearScreen(h.door, 0);
        std::string calls;
        for (int call = 0; call < 12; ++call) {
            calls += randomDrawing(h.door, r) + " ";
            bool same = true;
            for (int row = 1; row <= kTextRows && same; ++row) {
                for (int column = 1; column <= 80 && same; ++column) {
                    const Cell console = screenCell(h.door.console.screen, row, column);
                    const Cell caller = screenCell(h.callerScreen, row, column);
                    same = cellText(console) == cellText(caller);
                    EXPECT_EQ(cellText(caller), cellText(console))
                        << "run " << run << " after " << calls << "at " << row << "," << column;
                }
            }
            if (!same) break;
        }
    }
}

}  // namespace
