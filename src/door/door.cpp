// The command line and the environment as start-up took them.
#include "door/door.h"

#include "platform/text.h"

bool commandLineHas(const Door& door, const std::string& text) {
    return upperCase(door.commandLine).find(upperCase(text)) != std::string::npos;
}

std::string environmentValue(const Door& door, const std::string& name) {
    auto found = door.environment.find(name);
    return found == door.environment.end() ? std::string() : found->second;
}
