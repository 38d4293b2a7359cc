// Colour markup: spans between two equal code characters, each a colour, with an optional
// dark ("*") or blinking ("%") prefix, turned into ANSI colour sequences (the coloured
// rendering) or removed (the plain rendering).
//
// The rules are textual and applied exactly as the door has always applied them, including
// for ill-formed markup, because callers' screens depend on the bytes.
#include <string>
#include <string_view>

#include "display/display.h"
#include "display/display_context.h"

namespace {

const char kEsc = '\x1b';
const std::string kReset = "\x1b[0m";

const char* const kForegroundParts[16] = {
    "[0;30;", "[0;34;", "[0;32;", "[0;36;", "[0;31;", "[0;35;", "[0;33;", "[0;37;",
    "[1;30;", "[1;34;", "[1;32;", "[1;36;", "[1;31;", "[1;35;", "[1;33;", "[1;37;",
};
const char* const kBackgroundParts[8] = {"40m", "44m", "42m", "46m", "41m", "45m", "43m", "47m"};

// The code characters of the spans and their colours.
struct SpanCode {
    char code;
    Colour colour;
};
constexpr SpanCode kSpanCodes[] = {
    {'@', Colour::LightCyan},  {'^', Colour::LightRed}, {'|', Colour::LightMagenta},
    {'{', Colour::Yellow},     {'}', Colour::White},    {'~', Colour::LightBlue},
    {'`', Colour::LightGreen},
};

// The colour of a span's code character, black when the character is no code.
Colour codeColour(char character) {
    for (const SpanCode& span : kSpanCodes)
        if (span.code == character) return span.colour;
    return Colour::Black;
}

bool isCode(char character) {
    return codeColour(character) != Colour::Black;
}

// Makes a string that starts with a 10-character colour sequence blink. A dark colour keeps
// its reset ("ESC[0;5;37;41m"), so a bright colour before it does not carry over on the
// caller's terminal.
std::string makeBlink(const DisplayContext& display, std::string text, ColourPair colours) {
    if (colourNumber(colours.foreground) <= 7) {
        if (text.size() >= 4) text.insert(4, "5;");
        return text;
    }
    text = sgr(display, colours) + text;
    if (text.size() >= 13) text[12] = '5';
    return text;
}

bool isPrefixPair(std::string_view two) {
    return two == "%*" || two == "*%";
}

// Deletes every prefix together with the opening code character of its span.
std::string stripPrefixedOpeners(std::string text) {
    size_t at = text.find_first_of("*%");
    for (; at != std::string::npos && at < text.size(); ++at) {
        if (at + 2 < text.size() && isPrefixPair(std::string_view(text).substr(at, 2)) &&
            isCode(text[at + 2]))
            text.erase(at, 3);
        if (at + 1 < text.size() && (text[at] == '*' || text[at] == '%') && isCode(text[at + 1]))
            text.erase(at, 2);
    }
    return text;
}

void eraseFirst(std::string& text, char character) {
    size_t at = text.find(character);
    if (at != std::string::npos) text.erase(at, 1);
}

// First code character at or after `from` that has a later partner; npos when none.
size_t findSpanOpening(const std::string& text, size_t from) {
    for (size_t at = from; at < text.size(); ++at)
        if (isCode(text[at]) && text.find(text[at], at + 1) != std::string::npos) return at;
    return std::string::npos;
}

}  // namespace

std::string markupSpan(Colour colour, std::string_view text) {
    for (const SpanCode& span : kSpanCodes)
        if (span.colour == colour) return span.code + std::string(text) + span.code;
    return std::string(text);
}

std::string blinkingSpan(Colour colour, std::string_view text) {
    return '%' + markupSpan(colour, text);
}

AnsiColourParts ansiColour(const DisplayContext& display, ColourPair colours) {
    const int foreground = colourNumber(colours.foreground);
    const int background = colourNumber(colours.background);
    if (!display.caller.colour) return {std::string(1, kEsc) + "[1;37;", "40m"};
    std::string fore =
        std::string(1, kEsc) +
        (foreground >= 0 && foreground <= 15 ? kForegroundParts[foreground] : "[1;37;");
    std::string back = background >= 1 && background <= 7 ? kBackgroundParts[background] : "40m";
    return {fore, back};
}

std::string sgr(const DisplayContext& display, ColourPair colours) {
    AnsiColourParts parts = ansiColour(display, colours);
    return parts.foreground + parts.background;
}

Rendering renderMarkup(const DisplayContext& display, std::string_view text, ColourPair colours,
                       TextStyle style, bool suppressMarkup) {
    std::string coloured = sgr(display, colours) + std::string(text);
    if (style.blink) coloured = makeBlink(display, coloured, colours);
    std::string plain(text);
    if (style.markup && plain.find_first_of("*%") != std::string::npos)
        plain = stripPrefixedOpeners(plain);
    if (!style.markup || suppressMarkup) return {coloured, plain};

    size_t scanFrom = 0;  // just after the last span's opening character
    for (;;) {
        const size_t opening = findSpanOpening(coloured, scanFrom);
        if (opening == std::string::npos) break;
        const char code = coloured[opening];
        const size_t closing = coloured.find(code, opening + 1);
        Colour colour = codeColour(code);
        size_t prefixLength = 0;
        bool dark = false, blinking = false;
        if (opening >= 2 && isPrefixPair(std::string_view(coloured).substr(opening - 2, 2))) {
            prefixLength = 2;
            dark = blinking = true;
        } else if (opening >= 1 && coloured[opening - 1] == '*') {
            prefixLength = 1;
            dark = true;
        } else if (opening >= 1 && coloured[opening - 1] == '%') {
            prefixLength = 1;
            blinking = true;
        }
        if (dark) colour = static_cast<Colour>(colourNumber(colour) - 8);
        std::string head = coloured.substr(0, opening - prefixLength);
        std::string inner = coloured.substr(opening + 1, closing - opening - 1);
        std::string tail = coloured.substr(closing + 1);
        const ColourPair spanColours = {.foreground = colour, .background = colours.background};
        std::string span = sgr(display, spanColours) + inner;
        if (blinking) span = makeBlink(display, span, spanColours);
        std::string rest = sgr(display, colours) + tail;
        if (style.blink) rest = makeBlink(display, rest, colours);
        coloured = head + kReset + span + kReset + rest;
        eraseFirst(plain, code);
        eraseFirst(plain, code);
        scanFrom = opening + 1;
    }
    return {coloured, plain};
}
