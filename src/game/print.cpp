// The engine's print call: displayText with beep, new line and letter case off.
#include "game/print.h"

#include <cmath>
#include <cstdio>

#include "display/display.h"
#include "door/door.h"

void printAt(Door& door, std::string_view text, ColourPair colours, CellPosition at,
             TextStyle style) {
    displayText(door, text, colours, at, style);
}

std::string formatNumber(double value, int width) {
    char digits[64];
    // "%.0f" rounds a half to the even neighbour, as the card's numbers always have.
    if (!std::isfinite(value) || std::fabs(value) > 1e18) value = 0;
    std::snprintf(digits, sizeof digits, "%.0f", value);
    std::string text = digits;
    if (text == "-0") text = "0";
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
    return text;
}
