/*
 * Keeps a caller's screen as rows of text and works out which of them to send. Drawing goes in
 * through pagePut, while pageClear and pageScroll change the whole page. pageUpdate then compares
 * each row's readable form with its copy in sent, returns those that differ and records them, so a
 * second call with no drawing between repeats only the prompt's row.
 */
#include "display/plain_page.h"

#include <algorithm>

namespace {

constexpr size_t kColumns = 80;
const std::string kLineEnd = "\r\n";

// Takes an unsigned char because a plain char may be signed, and codes 176-223 would then be
// negative.
bool framePiece(unsigned char ch) {
    return ch >= 176 && ch <= 223;
}

bool validRow(int row) {
    return row >= 1 && row <= kPageRows;
}

// The row with its frame pieces blanked, trailing blanks kept.
std::string blanked(std::string_view row) {
    std::string text(row);
    for (char& ch : text)
        if (framePiece(static_cast<unsigned char>(ch))) ch = ' ';
    return text;
}

}  // namespace

std::string pageReadable(std::string_view row) {
    std::string text = blanked(row);
    const size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// "abcd" put at row 5, column 79 fills columns 79 and 80, then 1 and 2 of row 6, leaving
// wrappedRow 6 and wrappedColumn 3. Text that runs off row 23 is dropped there and leaves
// wrappedRow 0.
void pagePut(PlainPage& page, int row, int column, std::string_view text) {
    if (column < 1) return;
    const int firstRow = row;
    size_t at = static_cast<size_t>(column - 1);
    page.wrappedRow = 0;
    for (char ch : text) {
        if (static_cast<unsigned char>(ch) < 32) continue;
        if (at >= kColumns) {  // on to the next row, as the caller's terminal goes
            ++row;
            at = 0;
        }
        if (!validRow(row)) return;
        std::string& cells = page.rows[static_cast<size_t>(row - 1)];
        if (cells.size() <= at) cells.resize(at + 1, ' ');
        cells[at++] = ch;
    }
    if (row != firstRow) {
        page.wrappedRow = row;
        page.wrappedColumn = static_cast<int>(at) + 1;
    }
}

void pageClear(PlainPage& page) {
    page.rows = {};
    page.sent = {};
    page.formFeed = true;
}

// rows and sent move together; otherwise shifted rows would differ from their sent copies and go
// out again.
void pageScroll(PlainPage& page) {
    for (size_t r = 1; r < page.rows.size(); ++r) {
        page.rows[r - 1] = std::move(page.rows[r]);
        page.sent[r - 1] = std::move(page.sent[r]);
    }
    page.rows.back().clear();
    page.sent.back().clear();
}

std::string pageUpdate(PlainPage& page, bool atLineStart, int promptRow, int promptColumn) {
    std::string out;
    if (page.formFeed) {
        out += '\f';
        page.formFeed = false;
        atLineStart = true;
    }
    auto startLine = [&] {
        if (!atLineStart) out += kLineEnd;
        atLineStart = true;
    };
    for (int row = 1; row <= kPageRows; ++row) {
        if (row == promptRow) continue;
        const size_t r = static_cast<size_t>(row - 1);
        std::string text = pageReadable(page.rows[r]);
        if (text == page.sent[r]) continue;
        // Recorded even when empty, so the same text drawn here again later counts as a change.
        page.sent[r] = text;
        if (text.empty()) continue;  // a row cleared: nothing to read
        startLine();
        out += text + kLineEnd;
    }
    if (validRow(promptRow)) {
        const size_t r = static_cast<size_t>(promptRow - 1);
        std::string line = blanked(page.rows[r]);
        // Cuts or pads to the cell before the prompt: promptColumn 10 gives 9 characters.
        line.resize(static_cast<size_t>(std::max(promptColumn - 1, 0)), ' ');
        startLine();
        out += line;
        page.sent[r] = pageReadable(page.rows[r]);
    }
    if (page.bell) out += '\a';
    page.bell = false;
    return out;
}

void pageMarkRead(PlainPage& page) {
    for (size_t r = 0; r < page.rows.size(); ++r) page.sent[r] = pageReadable(page.rows[r]);
}
