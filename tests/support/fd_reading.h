// Reading what a test's far end of a descriptor has been sent.
#pragma once

#include <string>

// Everything readable on `fd` now, and what arrives while it keeps arriving: the read goes on
// until `quietMs` pass with nothing new (0: only what is there already).
std::string readAvailable(int fd, int quietMs);
