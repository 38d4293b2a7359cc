// The screen's vocabulary: the sixteen PC text colours, a cell of the 80 x 25 screen, the
// style of a print, and the console's attribute byte built from them.
#pragma once

#include <cstdint>

enum class Colour : int {
    Black,
    Blue,
    Green,
    Cyan,
    Red,
    Magenta,
    Brown,
    LightGray,
    DarkGray,
    LightBlue,
    LightGreen,
    LightCyan,
    LightRed,
    LightMagenta,
    Yellow,
    White,
};

// The colour's number on the PC screen (0-15).
constexpr int colourNumber(Colour colour) {
    return static_cast<int>(colour);
}

struct ColourPair {
    Colour foreground = Colour::White;
    Colour background = Colour::Black;
    bool operator==(const ColourPair&) const = default;
};

// Row 1-25, column 1-80; 0 in either keeps the cursor's own.
struct CellPosition {
    int row = 0;
    int column = 0;
};

struct TextStyle {
    bool blink = false;
    bool centred = false;  // on the 80 columns, whatever the column given
    bool markup = false;   // the colour markup's code characters are applied
};

// The console's attribute byte: blink in bit 7, the background (0-7) above the foreground.
constexpr uint8_t makeAttribute(ColourPair colours, TextStyle style = {}) {
    return static_cast<uint8_t>((style.blink ? 0x80 : 0) |
                                ((colourNumber(colours.background) & 15) << 4) |
                                (colourNumber(colours.foreground) & 15));
}

struct AttributeParts {
    ColourPair colours;  // the background 0-7
    bool blink;
};

constexpr AttributeParts splitAttribute(uint8_t attribute) {
    return {.colours = {.foreground = static_cast<Colour>(attribute & 0x0F),
                        .background = static_cast<Colour>((attribute >> 4) & 0x07)},
            .blink = (attribute & 0x80) != 0};
}
