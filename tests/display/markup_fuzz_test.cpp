// The colour markup over any text a caller's name or a damaged file may bring: random runs of
// code characters, prefixes and letters. The renderer never fails, the plain rendering only
// ever removes characters, and the caller's terminal fed the coloured one is left out of any
// escape sequence, in the text's own colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "display/display.h"
#include "door/door.h"
#include "fuzz/fuzz_target.h"
#include "platform/screen.h"
#include "support/fuzz_bytes.h"

namespace {

const std::string kCodes = "@^|{}~`";

struct Print {
    ColourPair colours;  // numbers outside the sixteen too
    TextStyle style;
    bool suppress;
};

Print randomPrint(FuzzBytes& fuzz) {
    const auto pick = [&](int low, int high) {
        return static_cast<int16_t>(
            low + static_cast<int>(fuzz.below(static_cast<size_t>(high - low + 1))));
    };
    const ColourPair colours = {.foreground = static_cast<Colour>(pick(-2, 17)),
                                .background = static_cast<Colour>(pick(-1, 9))};
    const bool blink = pick(0, 1) != 0;
    const bool markup = !fuzz.oneIn(5);
    return {colours, {.blink = blink, .markup = markup}, fuzz.oneIn(8)};
}

// What the caller's screen holds after a print: the cursor placed, the coloured rendering.
Screen shown(const std::string& coloured) {
    Screen screen;
    screenReset(screen);
    screenWrite(screen, coloured);
    return screen;
}

class MarkupFuzz : public ::testing::Test {
  protected:
    Door door;
    FuzzBytes fuzz{20260314, kCodes + "*%*%"};
    void SetUp() override { door.caller.ansi = true; }

    uint8_t baseAttribute(const Print& p) {
        return shown(renderMarkup(door, "", p.colours, {.blink = p.style.blink}, false).coloured)
            .attr;
    }
};

TEST_F(MarkupFuzz, AnyTextRendersAndLeavesTheScreenInItsColour) {
    const std::string letters = "aZ9 .";
    for (int run = 0; run < 4000; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // The target's choices: colour on or off, the colours, blink, markup, suppression.
        std::string input;
        for (size_t choices : {6, 20, 11, 2}) input += static_cast<char>(fuzz.below(choices));
        input += static_cast<char>(fuzz.oneIn(5) ? 0 : 1);
        input += static_cast<char>(fuzz.oneIn(8) ? 1 : 0);
        const size_t length = fuzz.oneIn(50) ? 2000 : fuzz.below(60);
        for (size_t i = 0; i < length; ++i)
            input += fuzz.oneIn(3) ? letters[fuzz.below(letters.size())] : fuzz.anyByte();
        fuzzMarkup(input);
    }
}

// Well-formed markup: spans side by side, each with an optional prefix, no stray code or
// prefix character. The caller's screen then shows exactly the plain rendering, and the text
// between spans in the text's own colour.
TEST_F(MarkupFuzz, WellFormedMarkupShowsThePlainText) {
    static const char* const kPrefixes[] = {"", "", "*", "%", "*%", "%*"};
    const std::string letters = "abcXYZ 09.-!";
    for (int run = 0; run < 2000; ++run) {
        door.caller.colour = true;
        std::string text, visible;
        std::vector<bool> plainPart;  // per visible character: outside any span
        for (size_t pieces = fuzz.below(6); pieces > 0; --pieces) {
            std::string inner;
            for (size_t n = fuzz.below(8); n > 0; --n) inner += letters[fuzz.below(letters.size())];
            if (fuzz.oneIn(2)) {
                text += inner;
                visible += inner;
                plainPart.insert(plainPart.end(), inner.size(), true);
            } else {
                const char code = kCodes[fuzz.below(kCodes.size())];
                text += std::string(kPrefixes[fuzz.below(6)]) + code + inner + code;
                visible += inner;
                plainPart.insert(plainPart.end(), inner.size(), false);
            }
        }
        Print p = randomPrint(fuzz);
        p.style.markup = true;
        p.suppress = false;
        const std::string what = "run " + std::to_string(run) + " \"" + text + "\"";

        const Rendering r = renderMarkup(door, text, p.colours, p.style, p.suppress);
        ASSERT_EQ(r.plain, visible) << what;
        const Screen screen = shown(r.coloured);
        ASSERT_EQ(screenRowText(screen, 1).substr(0, visible.size()), visible) << what;
        for (size_t i = 0; i < visible.size(); ++i) {
            if (!plainPart[i]) continue;
            EXPECT_EQ(screenCell(screen, 1, static_cast<int>(i) + 1).attr, baseAttribute(p))
                << what << " column " << i + 1;
        }
    }
}

}  // namespace
