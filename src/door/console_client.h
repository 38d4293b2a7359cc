// `lexidie --console [NODE]`: the sysop's side of the console sockets. Without a node it
// lists the running doors; with one it attaches the sysop's terminal to that node's console
// until Ctrl-] (the door goes on) or the door's end.
#pragma once

#include <string>
#include <vector>

// `arguments` are the words after "--console"; the result is the exit code.
int runConsoleClient(const std::vector<std::string>& arguments);
