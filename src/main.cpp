// The program's entry: the program on the system's file operations.
#include "platform/file_operations.h"
#include "program.h"

int main(int argc, char** argv) {
    return runProgram(argc, argv, systemFileOperations());
}
