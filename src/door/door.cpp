// The command line and the environment as start-up took them.
#include "door/door.h"

#include "platform/text.h"

// Gives the display layer its view of the door and answers questions about how the program was
// started. Each switch test splits the stored command line afresh, and a variable is looked for in
// the door's own map before the process block.
Door::operator DisplayContext() {
    return {.caller = caller,
            .state = display,
            .console = console,
            .line = line,
            .callerImage = callerImage,
            .clock = *clock,
            .utf8Caller = state.utf8Caller,
            .inputBuffer = state.inputBuffer,
            .programName = state.programName,
            .versionText = state.versionText,
            .doorStartMinute = state.doorStartMinute};
}

std::vector<std::string> commandLineWords(const std::string& commandLine) {
    std::vector<std::string> result;
    size_t start = 0;
    while ((start = commandLine.find_first_not_of(' ', start)) != std::string::npos) {
        const size_t end = commandLine.find(' ', start);
        result.push_back(commandLine.substr(start, end == std::string::npos ? end : end - start));
        // After the last word this is npos; the next search from there finds nothing, which ends
        // the loop.
        start = end;
    }
    return result;
}

bool commandLineHasSwitch(const Door& door, const std::string& name) {
    const std::string wanted = upperCase(name);
    for (const std::string& word : commandLineWords(door.commandLine))
        if (upperCase(word) == wanted) return true;
    return false;
}

bool localVisitAsked(const Door& door) {
    return commandLineHasSwitch(door, "LOCAL");
}

std::string environmentValue(const Door& door, const std::string& name) {
    // An entry in the map wins even when its value is empty, so it can hide a variable of the
    // process.
    if (const auto found = door.environment.find(name); found != door.environment.end())
        return found->second;
    // A name given twice has its last value.
    std::string_view value;
    for (char** entry = door.processEnvironment; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text = *entry;
        // The '=' must follow the name at once, so USER does not match USERNAME=x; USER= does
        // match and gives an empty value, the same result as an unset name.
        if (text.size() > name.size() && text.starts_with(name) && text[name.size()] == '=')
            value = text.substr(name.size() + 1);
    }
    return std::string(value);
}
