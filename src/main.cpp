// LEXIDIE: chooses the program's job. `lexidie setup` makes a door folder; everything else is
// the program's main sequence (a visit, the console client, the league run).
#include <string_view>
#include <vector>

#include "game/main_sequence.h"
#include "setup/setup_command.h"

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == "setup")
        return runSetupCommand(std::vector<std::string>(argv + 2, argv + argc));
    return runProgram(argc, argv);
}
