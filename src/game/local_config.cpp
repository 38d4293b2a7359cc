// The game lines of a run. A LOCAL run gets no open configuration file from the door
// start-up; when the command line names one anyway, it is read here the same way.
#include "game/local_config.h"

#include <algorithm>
#include <cctype>

#include "door/door.h"
#include "door/door_locations.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "platform/text.h"

namespace {

// A switch of the command line rather than a file name: LOCAL, /FD, /5, %IRQ%, *.
bool isSwitch(const std::string& word) {
    std::string w = upperCase(word);
    if (w == "LOCAL" || w == "/FD" || w == "*" || w.find("%IRQ%") != std::string::npos) return true;
    return w.size() > 1 && w[0] == '/' &&
           std::all_of(w.begin() + 1, w.end(), [](char c) { return std::isdigit(c) != 0; });
}

}  // namespace

GameConfigLines gameConfigLinesForRun(Door& door) {
    if (door.config.open || !commandLineHasSwitch(door, "LOCAL"))
        return readGameConfig(door.config);
    std::string firstWord = trimSpaces(door.commandLine);
    firstWord = firstWord.substr(0, firstWord.find(' '));
    if (firstWord.empty() || (isSwitch(firstWord) && !fileExists(firstWord)))
        return localGameConfigLines();
    ConfigReader reader;
    reader.path = firstWord;
    reader.lines = splitLines(readWholeFile(*door.disk, firstWord, kLocDoorConfig, Links::Trusted));
    reader.open = true;
    // The door's own lines: four, six when the drop file is a GTUSER.BBS.
    std::string dropFile = reader.lines.empty() ? "" : upperCase(trimSpaces(reader.lines[0]));
    bool gtuser = dropFile.size() >= 10 && dropFile.ends_with("GTUSER.BBS");
    reader.next = std::min(reader.lines.size(), size_t{gtuser ? 6u : 4u});
    return readGameConfig(reader);
}
