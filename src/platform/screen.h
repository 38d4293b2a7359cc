// An 80 x 25 screen of cells (CP437 character + PC attribute) fed by an interpreter of the
// ANSI the door emits. The sysop's console is one; the tests' model of the caller's terminal
// is another.
//
// Understood: ESC[r;cH and ESC[r;cf, ESC[nA/B/C/D, ESC[s / ESC[u, ESC[K / ESC[0K, ESC[2J,
// ESC[...m (0, 1, 5, 30-37, 40-47), ESC[t;br (scroll region), ESC[?25l / ESC[?25h, CR, LF,
// BS, BEL (ignored), FF (clear), TAB. Anything else is consumed and dropped; a parameter list
// that grows too long is discarded, so no byte sequence can upset the screen.
//
// Also understood, for the terminal renderer's sake: ESC[1K / ESC[2K and SGR 90-97 / 100-107
// (bright colours). Other control characters and DEL are dropped; bytes 128-255 are CP437
// characters. Writing in column 80 leaves the cursor there with a wrap pending: the next
// character goes to column 1 of the next line (so a full 80-column line followed by CR LF
// does not leave an empty line, and the last cell of row 25 can be written without
// scrolling). Moving the cursor cancels the pending wrap. ESC[2J and FF clear the whole
// screen in the current colour and home the cursor; setting the scroll region keeps the
// cursor where it is.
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

using ScreenCells = std::array<Cell, kScreenRows * kScreenColumns>;
// Copied whole into a new screen: quicker than setting its 2,000 cells one by one, which the
// door's start pays for four screens before its first byte.
extern const ScreenCells kBlankCells;

struct Screen {
    ScreenCells cells = kBlankCells;
    int row = 1;  // cursor, 1-based
    int column = 1;
    uint8_t attr = 0x07;
    int scrollTop = 1;  // scroll region, inclusive
    int scrollBottom = kScreenRows;
    bool cursorVisible = true;
    int savedRow = 1, savedColumn = 1;
    // Row whose column 80 was just written (0 = none); only counts while the cursor is still
    // there, so code that places the cursor directly needs to know nothing of it.
    int wrapRow = 0;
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

// Editing at the cursor, shared by the interpreter.
// Writes one character at the cursor in the current colour and moves on.
void screenPrint(Screen& screen, uint8_t ch);
// Down one line; at the bottom of the scroll region the region scrolls up.
void screenLineFeed(Screen& screen);
// Places the cursor, clamped to the screen.
void screenMoveTo(Screen& screen, int row, int column);
// Blanks columns [first, last] of a row in the current colour.
void screenEraseColumns(Screen& screen, int row, int first, int last);
