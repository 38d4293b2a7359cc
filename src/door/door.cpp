// The command line and the environment as start-up took them.
#include "door/door.h"

#include <algorithm>
#include <cctype>

namespace {

std::string upperCase(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return upper;
}

}  // namespace

bool commandLineHas(const Door& door, const std::string& text) {
    return upperCase(door.commandLine).find(upperCase(text)) != std::string::npos;
}

std::string environmentValue(const Door& door, const std::string& name) {
    auto found = door.environment.find(name);
    return found == door.environment.end() ? std::string() : found->second;
}
