// Drawing operations on both screens, built on displayText.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "display/screen_terms.h"
#include "platform/screen.h"

struct Door;

using SavedScreen = std::array<uint16_t, 2000>;  // low byte character, high byte attribute

enum class FrameStyle {
    Blank,              // the frame's cells are blanks
    Single,             // ┌─┐
    Double,             // ╔═╗
    DoubleSides,        // ╓─╖
    DoubleTopAndBottom  // ╒═╕
};

// CP437 shades a box is filled with.
constexpr uint8_t kLightShade = 176;   // ░
constexpr uint8_t kMediumShade = 177;  // ▒

struct BoxDescription {
    CellPosition topLeft = {};
    CellPosition bottomRight = {};
    FrameStyle frame = FrameStyle::Blank;
    ColourPair border = {};
    // The inside is painted with fillCharacter unless both fill colours are black.
    ColourPair fill = {.foreground = Colour::Black, .background = Colour::Black};
    uint8_t fillCharacter = ' ';
    bool shadow = false;          // the console's cells right of and below the box, dimmed
    std::string_view title = {};  // centred in the top line; left out when wider than the box
    ColourPair titleColours = {};
};

// BOXIT
void drawBox(Door& door, const BoxDescription& box);
// CLREOL: blanks from `from` to the end of its line, column 80 left alone.
void clearToLineEnd(Door& door, CellPosition from, Colour background = Colour::Black);
// CLRMOL: blanks `count` cells from `from`.
void clearSpan(Door& door, CellPosition from, int count, Colour background = Colour::Black);
// SCRSAVE: the console's text area and attributes, to be redrawn after a chat or shell.
void saveScreen(Door& door, SavedScreen& buffer);
// The cells of any screen in the saved-screen layout.
void saveScreenCells(const Screen& screen, SavedScreen& buffer);
void redrawScreen(Door& door, const SavedScreen& buffer);
// Text written straight into the console's cells, the status rows too: the cursor stays and
// the caller sees nothing. Returns the cell after the text.
CellPosition putOnConsole(Door& door, std::string_view text, ColourPair colours, CellPosition at,
                          TextStyle style = {});
// Large 8 x 8 letters on the console only, their top-left corner at `at`.
void showBanner(Door& door, std::string_view text, std::string_view fill, CellPosition at,
                uint8_t attribute);
CellPosition localBackspace(Door& door);
// A pause of 989 ms for each of `seconds`, the length the door's pauses have always had;
// keys stay queued. A caller who hangs up ends it early.
void delaySeconds(Door& door, int seconds);
// The length of that pause in milliseconds.
int64_t delayMs(int seconds);
