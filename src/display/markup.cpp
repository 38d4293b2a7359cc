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

// The colour of a span's code character, black when the character is no code.
Colour codeColour(char c) {
    switch (c) {
        case '@':
            return Colour::LightCyan;
        case '^':
            return Colour::LightRed;
        case '|':
            return Colour::LightMagenta;
        case '{':
            return Colour::Yellow;
        case '}':
            return Colour::White;
        case '~':
            return Colour::LightBlue;
        case '`':
            return Colour::LightGreen;
        default:
            return Colour::Black;
    }
}

bool isCode(char c) {
    return codeColour(c) != Colour::Black;
}

// Rule B: makes a string that starts with a 10-character colour sequence blink. A dark
// colour keeps its reset ("ESC[0;5;37;41m"), so a bright colour before it does not carry
// over on the caller's terminal.
std::string makeBlink(const DisplayContext& display, std::string s, ColourPair colours) {
    if (colourNumber(colours.foreground) <= 7) {
        if (s.size() >= 4) s.insert(4, "5;");
        return s;
    }
    s = sgr(display, colours) + s;
    if (s.size() >= 13) s[12] = '5';
    return s;
}

bool isPrefixPair(std::string_view two) {
    return two == "%*" || two == "*%";
}

// Deletes every prefix together with the opening code character of its span.
std::string stripPrefixedOpeners(std::string p) {
    size_t i = p.find_first_of("*%");
    for (; i != std::string::npos && i < p.size(); ++i) {
        if (i + 2 < p.size() && isPrefixPair(std::string_view(p).substr(i, 2)) && isCode(p[i + 2]))
            p.erase(i, 3);
        if (i + 1 < p.size() && (p[i] == '*' || p[i] == '%') && isCode(p[i + 1])) p.erase(i, 2);
    }
    return p;
}

void eraseFirst(std::string& s, char c) {
    size_t at = s.find(c);
    if (at != std::string::npos) s.erase(at, 1);
}

// First code character at or after `from` that has a later partner; npos when none.
size_t findSpanOpening(const std::string& c, size_t from) {
    for (size_t i = from; i < c.size(); ++i)
        if (isCode(c[i]) && c.find(c[i], i + 1) != std::string::npos) return i;
    return std::string::npos;
}

}  // namespace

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
    std::string c = sgr(display, colours) + std::string(text);
    if (style.blink) c = makeBlink(display, c, colours);
    std::string p(text);
    if (style.markup && p.find_first_of("*%") != std::string::npos) p = stripPrefixedOpeners(p);
    if (!style.markup || suppressMarkup) return {c, p};

    size_t scanFrom = 0;  // 0-based index of position s + 1
    for (;;) {
        size_t o = findSpanOpening(c, scanFrom);
        if (o == std::string::npos) break;
        char code = c[o];
        size_t e = c.find(code, o + 1);
        Colour colour = codeColour(code);
        size_t prefixLength = 0;
        bool dark = false, blinking = false;
        if (o >= 2 && isPrefixPair(std::string_view(c).substr(o - 2, 2))) {
            prefixLength = 2;
            dark = blinking = true;
        } else if (o >= 1 && c[o - 1] == '*') {
            prefixLength = 1;
            dark = true;
        } else if (o >= 1 && c[o - 1] == '%') {
            prefixLength = 1;
            blinking = true;
        }
        if (dark) colour = static_cast<Colour>(colourNumber(colour) - 8);
        std::string head = c.substr(0, o - prefixLength);
        std::string inner = c.substr(o + 1, e - o - 1);
        std::string tail = c.substr(e + 1);
        const ColourPair spanColours = {.foreground = colour, .background = colours.background};
        std::string span = sgr(display, spanColours) + inner;
        if (blinking) span = makeBlink(display, span, spanColours);
        std::string rest = sgr(display, colours) + tail;
        if (style.blink) rest = makeBlink(display, rest, colours);
        c = head + kReset + span + kReset + rest;
        eraseFirst(p, code);
        eraseFirst(p, code);
        scanFrom = o + 1;
    }
    return {c, p};
}
