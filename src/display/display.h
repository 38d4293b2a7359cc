// The one print operation with the colour markup, and the shared cursor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "display/display_context.h"
#include "display/screen_terms.h"

struct AnsiColourParts {
    std::string foreground;  // ESC + "[0;34;"
    std::string background;  // "40m"
};

AnsiColourParts ansiColour(const DisplayContext& display, ColourPair colours);
// SGR(foreground, background): the two parts joined, 10 characters.
std::string sgr(const DisplayContext& display, ColourPair colours);

// The coloured (C) and plain (P) renderings of a text, without positioning. Only the style's
// blink and markup count here; `suppressMarkup` prints the code characters as they are.
struct Rendering {
    std::string coloured;
    std::string plain;
};
Rendering renderMarkup(const DisplayContext& display, std::string_view text, ColourPair colours,
                       TextStyle style, bool suppressMarkup);

// A span of the colour markup, for a text printed with markup: "}text}" is the text in white.
// The colours with a code are LightCyan, LightRed, LightMagenta, Yellow, White, LightBlue and
// LightGreen; any other leaves the text as it is.
std::string markupSpan(Colour colour, std::string_view text);
// "%}text}": the span blinking.
std::string blinkingSpan(Colour colour, std::string_view text);

enum class LetterCase { AsGiven, Upper, Lower };
// What a print does besides the text.
struct PrintEffects {
    bool beep = false;
    bool newLine = false;  // the cursor goes to the start of the next line after the text
    LetterCase letterCase = LetterCase::AsGiven;
};

// The text at `at` (0 in the row or column keeps the cursor's) on both screens.
void displayText(const DisplayContext& display, std::string_view text, ColourPair colours,
                 CellPosition at = {}, TextStyle style = {}, PrintEffects effects = {});
void newLines(const DisplayContext& display, int count);
void clearScreen(const DisplayContext& display, Colour background = Colour::Black);

// Bytes to the caller (when not local) and to the console (when the display is on). A caller
// without ANSI first gets the rows of its page that changed.
void sendToCaller(const DisplayContext& display, std::string_view bytes);

// A caller without ANSI outside a prompt: prints go into its page (display/plain_page.h).
bool plainPageKept(const DisplayContext& display);
// The changed rows of a plain caller's page sent, each a whole line (nothing for others).
void updatePlainCaller(const DisplayContext& display);
// A prompt begins at the cursor: a plain caller gets its changed rows, the cursor's row last
// up to the cursor; until the prompt ends, what it prints goes out at once.
void beginCallerPrompt(const DisplayContext& display);
void endCallerPrompt(const DisplayContext& display);
void writeToConsole(const DisplayContext& display, std::string_view bytes);
