// The program with its command line, on the file operations it is given: the system's from
// the program's own main, a test's from the kill tests' program.
#pragma once

#include "platform/file_operations.h"

// Runs the job the command line asks for; returns the exit code.
int runProgram(int argc, char** argv, FileOperations& disk);
