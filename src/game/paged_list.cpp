/*
 * Prints a list's lines under its header and stops at each full page until the caller goes on or
 * leaves, passing an ending met there straight back.
 */
#include "game/paged_list.h"

#include <cctype>

#include "door/door.h"
#include "door/input.h"
#include "game/print.h"

namespace {

constexpr int kFirstRow = 6;
constexpr int kPauseRow = 20;

bool answeredExit(const std::string& answer) {
    return answer.size() == 1 && std::toupper(static_cast<unsigned char>(answer[0])) == 'E';
}

}  // namespace

std::variant<ListEnd, Ending> showPagedList(Door& door, const PagedList& list) {
    list.showHeader(door);
    int row = kFirstRow;
    for (size_t i = 0; i < list.entries; ++i) {
        // The first page holds rows 7 to 19, 13 entries; later ones start at row 6 and hold 14.
        ++row;
        if (row >= kPauseRow) {
            const InputResult pause = pressEnterOrExit(door);
            if (pause.ending) return *pause.ending;
            if (answeredExit(pause.answer)) return ListEnd::LeftWithE;
            list.showHeader(door);
            row = kFirstRow;
        }
        // Tested after the pause, so 14 entries with 13 lines still pause once.
        if (i >= list.lines.size()) break;
        printAt(door, list.lines[i], {.foreground = Colour::LightGreen},
                {.row = row, .column = list.column});
    }
    return ListEnd::Shown;
}
