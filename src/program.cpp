// LEXIDIE: the program's jobs, chosen by the first word of the command line. Each job is a
// function of its own layer; this file only chooses, and hands each the file operations.
#include "program.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "door/console_client.h"
#include "door/door.h"
#include "game/main_sequence.h"
#include "game/program_info.h"
#include "league/league_command.h"
#include "platform/system_clock.h"
#include "setup/setup_command.h"

int runProgram(int argc, char** argv, FileOperations& disk) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    const std::string job = words.empty() ? "" : words.front();
    const std::vector<std::string> jobWords(words.begin() + (words.empty() ? 0 : 1), words.end());
    if (job == "setup") return runSetupCommand(disk, jobWords);  // a door folder made
    std::string commandLine;
    for (size_t i = 0; i < words.size(); ++i) commandLine += (i > 0 ? " " : "") + words[i];
    // Asked before anything is opened: --help and --version touch no file.
    if (const auto text = informationRequested(commandLineWords(commandLine))) {
        std::fputs(text->c_str(), stdout);
        return 0;
    }
    std::signal(SIGPIPE, SIG_IGN);
    if (job == "--console") return runConsoleClient(jobWords);  // the sysop's console
    if (job == "league") return runLeagueCommand(disk, jobWords, systemClock());  // the league run
    return runDoor(disk, commandLine);                                            // a visit
}
