// What the program says about itself without starting a visit: --help and --version.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The usage text of --help: the ways a BBS starts the door, the switches, the environment
// and where the files are.
std::string usageText();
// "lexidie 1.0 (03-14-2026)".
std::string versionLine();
// The text to print for an information request (--help or --version as the first word of
// the command line), or nullopt when the command line starts a run. A configuration file
// named like one is reached with a path (./--help).
std::optional<std::string> informationRequested(const std::vector<std::string>& words);
