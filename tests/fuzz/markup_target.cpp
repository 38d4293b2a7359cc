// The colour markup over any text a caller's name or a damaged file may bring. The first
// bytes pick the colours and switches; the rest is the text. The plain rendering only ever
// removes characters (none from text without markup), and the caller's terminal fed the coloured
// one is left outside any escape sequence, in the text's own colour.
#include <algorithm>
#include <string>

#include "display/display.h"
#include "door/door.h"
#include "fuzz/fuzz_target.h"
#include "platform/screen.h"

namespace {

bool isSubsequence(std::string_view part, std::string_view whole) {
    size_t at = 0;
    for (char c : whole)
        if (at < part.size() && part[at] == c) ++at;
    return at == part.size();
}

Screen shown(const std::string& coloured) {
    Screen screen;
    screenReset(screen);
    screenWrite(screen, coloured);
    return screen;
}

int16_t pick(std::string_view& input, int low, int high) {
    const auto [variant, rest] = fuzzChoose(input, static_cast<size_t>(high - low + 1));
    input = rest;
    return static_cast<int16_t>(low + static_cast<int>(variant));
}

}  // namespace

void fuzzMarkup(std::string_view input) {
    Door door;
    door.caller.ansi = true;
    door.caller.colour = pick(input, 0, 5) != 0;
    // Colour numbers outside the sixteen too: they fall back to bright white on black.
    const ColourPair colours = {.foreground = static_cast<Colour>(pick(input, -2, 17)),
                                .background = static_cast<Colour>(pick(input, -1, 9))};
    const TextStyle style = {.blink = pick(input, 0, 1) != 0, .markup = pick(input, 0, 1) != 0};
    const bool suppress = pick(input, 0, 1) != 0;
    std::string text(input);
    std::erase(text, '\x1b');  // the text brings no sequences of its own

    const Rendering r = renderMarkup(door, text, colours, style, suppress);
    fuzzExpect(isSubsequence(r.plain, text), "the plain rendering adds characters");
    if (!style.markup || text.find_first_of("@^|{}~`") == std::string::npos)
        fuzzExpect(r.plain == text, "text without markup changed");
    const uint8_t base =
        shown(renderMarkup(door, "", colours, {.blink = style.blink}, false).coloured).attr;
    const Screen screen = shown(r.coloured);
    fuzzExpect(screen.parseState == 0, "the caller's screen is left inside an escape sequence");
    fuzzExpect(screen.attr == base, "the caller's screen is not back in the text's colour");
}
