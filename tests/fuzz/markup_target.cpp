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
    door.caller.ansi = -1;
    door.caller.colour = pick(input, 0, 5) == 0 ? 0 : -1;
    const int16_t foreground = pick(input, -2, 17);
    const int16_t background = pick(input, -1, 9);
    const int16_t blink = pick(input, 0, 1);
    const int16_t markup = pick(input, 0, 1);
    const int16_t suppress = pick(input, 0, 1);
    std::string text(input);
    std::erase(text, '\x1b');  // the text brings no sequences of its own

    const Rendering r = renderMarkup(door, text, foreground, background, blink, markup, suppress);
    fuzzExpect(isSubsequence(r.plain, text), "the plain rendering adds characters");
    if (markup == 0 || text.find_first_of("@^|{}~`") == std::string::npos)
        fuzzExpect(r.plain == text, "text without markup changed");
    const uint8_t base =
        shown(renderMarkup(door, "", foreground, background, blink, 0, 0).coloured).attr;
    const Screen screen = shown(r.coloured);
    fuzzExpect(screen.parseState == 0, "the caller's screen is left inside an escape sequence");
    fuzzExpect(screen.attr == base, "the caller's screen is not back in the text's colour");
}
