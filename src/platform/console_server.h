// The console offered on a Unix-domain socket, door side: a sysop elsewhere on the machine
// lists the running nodes or attaches to one and watches and drives its console.
//
// Protocol. The client's first line (at most kHelloLimit bytes, ended by LF) is "LIST" or
// "ATTACH <name>". LIST is answered with one line "node TAB caller TAB minutes left TAB
// activity" and the connection closed. ATTACH is answered with "ATTACHED" and from then on
// the door sends terminal bytes (a full repaint, then the changes) and the client sends PC key
// texts (one byte a key, NUL + scan code for an extended key); or, when a sysop is attached
// already, with "BUSY <who>" and closed. A peer whose user id is neither the door's nor root's
// gets "REFUSED" before anything is read, and the refusal is logged.
//
// Nothing here ever waits for a client: every socket is non-blocking, a client that takes no
// output for kStallLimitMs is dropped, and the door renders for it only when what it sent
// before has been taken, so a slow client sees fewer, larger updates and the caller none of it.
#pragma once

#include <poll.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/screen.h"

inline constexpr size_t kHelloLimit = 128;
inline constexpr size_t kGreetingPeers = 4;  // connections still to say their first line
inline constexpr int64_t kStallLimitMs = 30000;

struct ConsolePeer {
    int fd = -1;
    std::string hello;
};

struct ConsoleServer {
    int listenFd = -1;
    std::string socketPath;  // empty when nothing is offered
    std::string folder;      // the sockets' folder, removed when this door leaves it empty
    std::vector<ConsolePeer> greeting;
    // The attached sysop.
    int attachedFd = -1;
    std::string attachedWho;  // "jane (uid 1000) since 14:05"
    bool repaintDue = false;  // a full repaint before any change
    Screen shown;             // what the attached terminal shows
    std::string out;          // terminal bytes not yet taken
    int64_t stalledSinceMs = -1;
    int64_t stallLimitMs = kStallLimitMs;
    std::string keys;   // key texts received, not yet read
    bool left = false;  // the attached sysop has gone (cleared when the door takes note)
    // Set by the door: the listing line's fields, and where refusals are written.
    std::function<std::string()> describe;
    std::function<void(const std::string&)> log;
};

// The folder of the console sockets: $XDG_RUNTIME_DIR/lexidie when the runtime folder is
// given, else "lexidie-console" in the current directory (beside the door files).
std::string consoleFolder(const std::string& runtimeDirectory);
// Every folder a client looks in: $XDG_RUNTIME_DIR/lexidie when the runtime folder is given,
// then lexidie-console in `doorFolder` when one is named. Never the current directory unasked.
std::vector<std::string> consoleFolders(const std::string& runtimeDirectory,
                                        const std::string& doorFolder);
// A console's name: the node, and for the second and later doors of one node "-2", "-3" ...
// ("3", "3-2"); its socket is "node" + name + ".sock".
std::string consoleId(int node, int door);
std::string consoleSocketName(const std::string& id);
// The console's name a socket's file name gives, or "" for any other file.
std::string consoleIdOfSocketName(const std::string& name);
// The first door's socket of `node`.
std::string consoleSocketPath(const std::string& folder, int node);

// Offers the console of `node` in `folder` (made mode 0700, the socket 0600). A socket left
// by a door that is gone is replaced; a live door's (one stopped or busy included) is never
// touched: this door takes the node's next name. False with the reason in `why` when nothing
// could be offered. Never waits for another door (but for the moment another takes to look
// or to remove the folder).
bool consoleServerOffer(ConsoleServer& server, const std::string& folder, int node,
                        std::string& why);
// Gives the attached sysop up to `drainMs` for the last bytes, closes everything and removes
// the socket, and the folder when no other door's socket is in it.
void consoleServerWithdraw(ConsoleServer& server, int drainMs);
bool consoleServerOffered(const ConsoleServer& server);
bool consoleServerAttached(const ConsoleServer& server);

// The fds to poll (appended to `fds`); only the listening socket while no one is connected.
void consoleServerPollFds(const ConsoleServer& server, std::vector<struct pollfd>& fds);
bool consoleServerOwnsFd(const ConsoleServer& server, int fd);
// Accepts, reads and writes whatever is ready, without waiting.
void consoleServerServe(ConsoleServer& server);
// Queues terminal bytes for the attached sysop and sends what the socket takes now.
void consoleServerSend(ConsoleServer& server, const std::string& bytes);
// A listing field never holds a tab or a line end.
std::string consoleListingField(const std::string& text);
