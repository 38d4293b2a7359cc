// The one print operation with the colour markup, and the shared cursor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "display/display_context.h"

struct AnsiColourParts {
    std::string foreground;  // ESC + "[0;34;"
    std::string background;  // "40m"
};

AnsiColourParts ansiColour(const DisplayContext& display, int16_t foreground, int16_t background);
// SGR(foreground, background): the two parts joined, 10 characters.
std::string sgr(const DisplayContext& display, int16_t foreground, int16_t background);

// The coloured (C) and plain (P) renderings of a text, without positioning.
struct Rendering {
    std::string coloured;
    std::string plain;
};
Rendering renderMarkup(const DisplayContext& display, std::string_view text, int16_t foreground,
                       int16_t background, int16_t blink, int16_t markup, int16_t suppress);

void displayText(const DisplayContext& display, std::string_view text, int16_t foreground,
                 int16_t background, int16_t blink, int16_t beep, int16_t row, int16_t column,
                 int16_t newLine, int16_t centre, int16_t letterCase, int16_t markup);
void newLines(const DisplayContext& display, int16_t count);
void clearScreen(const DisplayContext& display, int16_t background);

// Bytes to the caller (when not local) and to the console (when the display is on).
void sendToCaller(const DisplayContext& display, std::string_view bytes);
void writeToConsole(const DisplayContext& display, std::string_view bytes);
