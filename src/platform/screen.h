// An 80 x 25 screen of cells (CP437 character + PC attribute) fed by an interpreter of the
// ANSI the door emits. The sysop's console is one; the tests' model of the caller's terminal
// is another.
//
// Understood: ESC[r;cH and ESC[r;cf, ESC[nA/B/C/D, ESC[s / ESC[u, ESC[K / ESC[0K, ESC[2J,
// ESC[...m (0, 1, 5, 30-37, 40-47), ESC[t;br (scroll region), ESC[?25l / ESC[?25h, CR, LF,
// BS, BEL (ignored), FF (clear), TAB. Anything else is consumed and dropped; a parameter list
// that grows too long is discarded, so no byte sequence can upset the screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;  // bits 0-3 foreground, 4-6 background, 7 blink
    bool operator==(const Cell&) const = default;
};

struct Screen {
    std::array<Cell, kScreenRows * kScreenColumns> cells{};
    int row = 1;  // cursor, 1-based
    int column = 1;
    uint8_t attr = 0x07;
    int scrollTop = 1;  // scroll region, inclusive
    int scrollBottom = kScreenRows;
    bool cursorVisible = true;
    int savedRow = 1, savedColumn = 1;
    // Parser state.
    int parseState = 0;
    std::string params;
    bool paramsOverflow = false;
    // Set whenever a cell or the cursor changes; the terminal renderer clears it.
    bool dirty = true;
};

void screenReset(Screen& screen);
void screenWrite(Screen& screen, std::string_view bytes);
void screenClear(Screen& screen, uint8_t attr);
// Direct placement, bypassing the interpreter (status rows, banners).
void screenPut(Screen& screen, int row, int column, uint8_t ch, uint8_t attr);
void screenPutText(Screen& screen, int row, int column, std::string_view text, uint8_t attr);
Cell screenCell(const Screen& screen, int row, int column);
// The characters of one row (80 bytes, CP437), for tests and read-back.
std::string screenRowText(const Screen& screen, int row);
// True when any row holds the text.
bool screenContains(const Screen& screen, std::string_view text);
