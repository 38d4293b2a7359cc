// The targets that work on files in the current directory run in one temporary directory,
// made current on first use and kept for the whole run.
#pragma once

#include <string>
#include <string_view>

void enterFuzzDirectory();
std::string readFuzzFile(const std::string& name);
void writeFuzzFile(const std::string& name, std::string_view bytes);
