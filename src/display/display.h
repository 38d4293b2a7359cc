// The one print operation with the colour markup, and the shared cursor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Door;

struct AnsiColourParts {
    std::string foreground;  // ESC + "[0;34;"
    std::string background;  // "40m"
};

AnsiColourParts ansiColour(const Door& door, int16_t foreground, int16_t background);
// SGR(foreground, background): the two parts joined, 10 characters.
std::string sgr(const Door& door, int16_t foreground, int16_t background);

// The coloured (C) and plain (P) renderings of a text, without positioning.
struct Rendering {
    std::string coloured;
    std::string plain;
};
Rendering renderMarkup(const Door& door, std::string_view text, int16_t foreground,
                       int16_t background, int16_t blink, int16_t markup, int16_t suppress);

void displayText(Door& door, std::string_view text, int16_t foreground, int16_t background,
                 int16_t blink, int16_t beep, int16_t row, int16_t column, int16_t newLine,
                 int16_t centre, int16_t letterCase, int16_t markup);
void newLines(Door& door, int16_t count);
void clearScreen(Door& door, int16_t background);

// Bytes to the caller (when not local) and to the console (when the display is on).
void sendToCaller(Door& door, std::string_view bytes);
void writeToConsole(Door& door, std::string_view bytes);
