// Showing a prepared text file: plain files page by page with a continue-or-exit prompt,
// ANSI screens (files that move the cursor) in one piece. The bytes go out as the file has
// them; colour markup characters in the file are never interpreted.
#include "door/text_file.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "display/display.h"
#include "door/door.h"
#include "door/door_locations.h"
#include "door/draw.h"
#include "door/input.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

constexpr int kPageLines = 21;
const std::string kPageColours = "\x1b[1;37;40m";  // bright white on black
constexpr char kEndOfText = 26;  // DOS end-of-file mark; what follows (a SAUCE record) is not text

// A line that moves the cursor (up, down, right, left, or saves its place) makes the file a
// screen to be sent whole.
bool movesCursor(std::string_view line) {
    const std::string upper = upperCase(line);
    for (const char* code : {"\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1b[S"})
        if (upper.find(code) != std::string::npos) return true;
    return false;
}

std::vector<std::string> fileLines(FileOperations& disk, const std::string& path, Links links) {
    std::string text = readWholeFile(disk, path, kLocTextFile, links);
    const size_t end = text.find(kEndOfText);
    if (end != std::string::npos) text.resize(end);
    return splitLines(text);
}

void sendScreen(Door& door, const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += line;
    writeToConsole(door, joined + "\r\n");
    sendToCaller(door, joined + std::string(1, '\0'));
    door.display.cursorRow = static_cast<int>(std::clamp<size_t>(lines.size(), 1, 23));
}

// Page by page; the caller may leave with "E" at a pause.
MaybeEnding sendPages(Door& door, const std::vector<std::string>& lines) {
    int pageLine = 1;
    for (const std::string& line : lines) {
        writeToConsole(door, kPageColours + line + "\r\n");
        sendToCaller(door, line + std::string(1, '\0') + "\r\n");
        door.display.cursorRow = std::min(door.display.cursorRow + 1, 23);
        door.display.cursorColumn = 1;
        if (++pageLine <= kPageLines) continue;
        const InputResult pause = pressEnterOrExit(door);
        if (pause.ending || upperCase(pause.answer) == "E") return pause.ending;
        pageLine = 1;
        clearScreen(door);
    }
    return std::nullopt;
}

}  // namespace

MaybeEnding showTextFile(Door& door, std::string_view fileName, bool pauseAtEnd, Links links) {
    const std::optional<std::string> path = findFileAnyCase(trimSpaces(fileName));
    if (!path) {
        newLines(door, 1);
        displayText(door, "File not found!", {.foreground = Colour::LightRed}, {},
                    {.centred = true}, {.beep = true, .newLine = true});
        delaySeconds(door, 2);
        return std::nullopt;
    }
    clearScreen(door);
    const std::vector<std::string> lines = fileLines(*door.disk, *path, links);
    if (std::any_of(lines.begin(), lines.end(), movesCursor)) {
        sendScreen(door, lines);
    } else if (const MaybeEnding ending = sendPages(door, lines)) {
        return ending;
    }
    return pauseAtEnd ? pressEnter(door) : std::nullopt;
}
