// The door's console offered on a socket for the sysop elsewhere on the machine: listed by
// `lexidie --console`, watched and driven by `lexidie --console NODE`.
#pragma once

#include <string>

struct Door;

// Every door with a caller on a line offers its console (a local run does not). A door that
// cannot offer it says why on standard error and goes on without.
void offerConsole(Door& door);
// The last screen to the attached sysop, the socket closed and removed.
void withdrawConsole(Door& door);
// The listing's fields: node, caller, minutes left, what the caller is doing.
std::string consoleListing(const Door& door);

// Withdraws the console however the run ends.
struct ConsoleOffer {
    Door& door;
    explicit ConsoleOffer(Door& d) : door(d) {}
    ~ConsoleOffer() { withdrawConsole(door); }
    ConsoleOffer(const ConsoleOffer&) = delete;
    ConsoleOffer& operator=(const ConsoleOffer&) = delete;
};
