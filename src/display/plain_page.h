// The screen of a caller without ANSI, kept as rows. Such a terminal only goes forward, as a
// printer does: instead of each print placed as it comes (a score on a line of its own, a
// frame piece, a label far from its value), the rows the door draws are kept, and before the
// caller is asked anything the rows that changed go out in order, each as one whole line, the
// frame pieces left out. While a prompt waits, what it prints (the echo) goes out at once.
#pragma once

#include <array>
#include <string>
#include <string_view>

inline constexpr int kPageRows = 23;

struct PlainPage {
    std::array<std::string, kPageRows> rows;  // the door's screen, up to 80 characters each
    std::array<std::string, kPageRows> sent;  // each row as the caller last read it
    bool formFeed = false;                    // the screen was cleared since the last update
    bool bell = false;                        // a bell is due with the next update
    int promptDepth = 0;                      // prompts waiting (a chat's prompt inside one)
    // Where the last text put ended, when it went on past column 80 into the next row: the
    // door's cursor stops at column 80, the text that follows goes on from here.
    int wrappedRow = 0;
    int wrappedColumn = 0;
};

// Writes `text` into row `row` from `column` on, going on in the next row after column 80 as a
// terminal does; control bytes take no cell.
void pagePut(PlainPage& page, int row, int column, std::string_view text);
// A cleared screen: the caller starts a new page.
void pageClear(PlainPage& page);
// A line feed below the last row: the rows move up, on the caller's paper as on the screen.
void pageScroll(PlainPage& page);
// The bytes that bring the caller up to date: every changed row in order as a whole line.
// With a prompt (promptRow 1-23) that row comes last, up to promptColumn and without a line
// end, so the answer is typed after it. `atLineStart`: the caller's cursor is in column 1.
std::string pageUpdate(PlainPage& page, bool atLineStart, int promptRow = 0, int promptColumn = 1);
// Every row taken as read: a prompt's row and its echo reached the caller as they were typed.
void pageMarkRead(PlainPage& page);
// A row as the caller reads it: frame pieces (CP437 176-223) as blanks, no trailing blanks.
std::string pageReadable(std::string_view row);
