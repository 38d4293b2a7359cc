// A listing paged as the top players are: entries from row 7 under a header, a pause at row
// 20 ("or (E) to Exit") and the next page from row 6 under the header again.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "door/ending.h"

struct Door;

struct PagedList {
    std::function<void(Door&)> showHeader;  // clears the screen and draws rows 1-5
    std::vector<std::string> lines;         // the lines shown
    size_t entries = 0;  // entries counted for the pauses: the lines and those that stop them
    int column = 1;
};

enum class ListEnd { Shown, LeftWithE };

// How the list ended, or the visit's ending met at a page pause.
std::variant<ListEnd, Ending> showPagedList(Door& door, const PagedList& list);
