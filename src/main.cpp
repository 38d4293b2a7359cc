// LEXIDIE: the program's main sequence.
#include "game/main_sequence.h"

int main(int argc, char** argv) {
    return runProgram(argc, argv);
}
