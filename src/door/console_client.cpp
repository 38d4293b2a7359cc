// The console client. Keys are decoded here, where the terminal is, and go to the door as PC
// key texts; the door's terminal bytes come back and go to the terminal as they are. The
// terminal is in raw mode while attached and put back however the client ends.
#include "door/console_client.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/console.h"
#include "platform/console_server.h"
#include "platform/cp437.h"
#include "platform/private_socket.h"
#include "platform/terminal_restore.h"
#include "platform/user_name.h"

namespace {

constexpr int kAnswerMs = 3000;
const std::string kDetachKey = "\x1d";  // Ctrl-]
const std::string kSaveCursor = {'\x1b', '7'};
const std::string kRestoreCursor = {'\x1b', '8'};
const std::string kResetColours = "\x1b[0m";

struct NodeEntry {
    std::string id;  // "3", or "3-2" for a second door of node 3
    std::string caller;
    std::string minutesLeft;
    std::string activity;
};

std::string runtimeDirectory() {
    const char* value = std::getenv("XDG_RUNTIME_DIR");
    return value != nullptr ? value : "";
}

std::string sysopName() {
    for (const char* name : {"USER", "LOGNAME"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return userName(getuid());
}

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

void sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

// Reads until a line end (or the door closes, or the time is up); what follows the line end
// is left in `rest`.
std::string readLine(int fd, std::string& rest) {
    std::string bytes;
    for (;;) {
        const size_t end = bytes.find('\n');
        if (end != std::string::npos) {
            rest = bytes.substr(end + 1);
            return bytes.substr(0, end);
        }
        struct pollfd in {
            fd, POLLIN, 0
        };
        if (poll(&in, 1, kAnswerMs) <= 0) return bytes;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return bytes;
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

// Only printable text of the door's listing reaches the terminal; CP437 letters as UTF-8.
std::string printable(const std::string& text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte >= 0x80)
            out += cp437ToUtf8(byte);
        else
            out += std::isprint(byte) ? c : '?';
    }
    return out;
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) return parts;
        start = tab + 1;
    }
}

std::vector<std::string> consolesIn(const PrivateFolder& folder) {
    std::vector<std::string> ids;
    for (const std::string& name : privateFolderNames(folder)) {
        const std::string id = consoleIdOfSocketName(name);
        if (!id.empty()) ids.push_back(id);
    }
    return ids;
}

// Node first, then the door of that node.
std::pair<int, int> orderOf(const std::string& id) {
    const size_t dash = id.find('-');
    return {std::stoi(id.substr(0, dash)),
            dash == std::string::npos ? 1 : std::stoi(id.substr(dash + 1))};
}

// Where the client looks, and what it says when it finds nothing there.
struct Places {
    std::vector<std::string> folders;
    std::string looked;  // "/run/user/1000/lexidie and /srv/lexidie/lexidie-console"
};

Places placesFor(const std::string& doorFolder) {
    Places places;
    places.folders = consoleFolders(runtimeDirectory(), doorFolder);
    for (const std::string& folder : places.folders)
        places.looked += (places.looked.empty() ? "" : " and ") + folder;
    return places;
}

// Opens a folder of the sysop's own; one that is not is refused in one line, naming what was
// to be reached through it: the folder itself, or a node's socket.
bool openFolder(const std::string& path, PrivateFolder& folder, const std::string& id,
                bool& refused) {
    std::string why;
    if (openPrivateFolder(path, folder, why)) return true;
    if (why.empty()) return false;
    if (!id.empty())
        std::fprintf(stderr, "LEXIDIE: not connecting to %s/%s: its folder %s %s.\n", path.c_str(),
                     consoleSocketName(id).c_str(), path.c_str(), printable(why).c_str());
    else
        std::fprintf(stderr, "LEXIDIE: not looking in %s: it %s.\n", path.c_str(),
                     printable(why).c_str());
    refused = true;
    return false;
}

// A connection to a console's socket in the folder; an impostor's is refused in one line.
int connectNode(const PrivateFolder& folder, const std::string& id, bool& refused) {
    std::string why;
    const int fd = connectInPrivateFolder(folder, consoleSocketName(id), why);
    if (fd < 0 && !why.empty()) {
        std::fprintf(stderr, "LEXIDIE: not connecting to %s/%s: it %s.\n", folder.path.c_str(),
                     consoleSocketName(id).c_str(), printable(why).c_str());
        refused = true;
    }
    return fd;
}

// Asks one socket for its line; a socket nobody listens on (a dead door's) gives nothing.
bool askListing(const PrivateFolder& folder, NodeEntry& entry, bool& refused) {
    const int fd = connectNode(folder, entry.id, refused);
    if (fd < 0) return false;
    sendAll(fd, "LIST\n");
    std::string rest;
    const std::vector<std::string> parts = fields(readLine(fd, rest));
    close(fd);
    if (parts.size() != 4) return false;
    entry.caller = printable(parts[1]);
    entry.minutesLeft = printable(parts[2]);
    entry.activity = printable(parts[3]);
    return true;
}

bool listed(const std::vector<NodeEntry>& entries, const std::string& id) {
    return std::any_of(entries.begin(), entries.end(),
                       [&id](const NodeEntry& e) { return e.id == id; });
}

int listNodes(const Places& places) {
    std::vector<NodeEntry> entries;
    bool refused = false;
    for (const std::string& path : places.folders) {
        PrivateFolder folder;
        if (!openFolder(path, folder, "", refused)) continue;
        for (const std::string& id : consolesIn(folder)) {
            NodeEntry entry;
            entry.id = id;
            if (!listed(entries, id) && askListing(folder, entry, refused))
                entries.push_back(entry);
        }
        closePrivateFolder(folder);
    }
    if (entries.empty()) {
        if (!refused)
            std::printf("No LEXIDIE door is running (looked in %s).\n", places.looked.c_str());
        return 1;
    }
    std::sort(entries.begin(), entries.end(),
              [](const NodeEntry& a, const NodeEntry& b) { return orderOf(a.id) < orderOf(b.id); });
    std::printf("Node  Caller                          Left  Doing\n");
    for (const NodeEntry& e : entries)
        std::printf("%4s  %-30s %5s  %s\n", e.id.c_str(), e.caller.c_str(), e.minutesLeft.c_str(),
                    e.activity.c_str());
    return 0;
}

enum class SessionEnd { Detached, DoorEnded };

// One key from the terminal to the door; false for the detach key.
bool forwardKeys(Console& terminal, int door) {
    for (std::string key = consoleReadKey(terminal); !key.empty(); key = consoleReadKey(terminal)) {
        if (key == kDetachKey) return false;
        sendAll(door, key);
    }
    return true;
}

// A terminal taller than the console keeps the detach key's reminder below it, written once
// the door's first repaint has cleared the screen.
std::string reminderBelowConsole(const std::string& hint) {
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row <= kScreenRows) return "";
    return kSaveCursor + "\x1b[" + std::to_string(kScreenRows + 1) + ";1H" + kResetColours + hint +
           kRestoreCursor;
}

SessionEnd watch(Console& terminal, int door, std::string reminder) {
    for (;;) {
        std::vector<struct pollfd> fds = {{door, POLLIN, 0}};
        const int keyboard = consolePollFd(terminal);
        if (keyboard >= 0) fds.push_back({keyboard, POLLIN, 0});
        const int timeout = consoleKeySettleMs(terminal);
        if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR)
            return SessionEnd::Detached;
        if (fds[0].revents != 0) {
            char buffer[16384];
            const ssize_t n = read(door, buffer, sizeof buffer);
            if (n <= 0 && !(n < 0 && errno == EINTR)) return SessionEnd::DoorEnded;
            if (n > 0) {
                const std::string_view bytes(buffer, static_cast<size_t>(n));
                writeAll(STDOUT_FILENO, bytes);
                if (!reminder.empty() && bytes.find("\x1b[2J") != std::string_view::npos) {
                    writeAll(STDOUT_FILENO, reminder);
                    reminder.clear();
                }
            }
        }
        if (fds.size() > 1 && fds[1].revents != 0) consoleReadAvailable(terminal);
        if (!forwardKeys(terminal, door)) return SessionEnd::Detached;
        // A terminal that is gone detaches; the door goes on.
        if (terminal.keyboardClosed) return SessionEnd::Detached;
    }
}

// The first door found for console `id` in the places, checked; -1 when none.
int connectToNode(const Places& places, const std::string& id) {
    bool refused = false;
    int door = -1;
    for (const std::string& path : places.folders) {
        PrivateFolder folder;
        if (!openFolder(path, folder, id, refused)) continue;
        door = connectNode(folder, id, refused);
        closePrivateFolder(folder);
        if (door >= 0) return door;
    }
    if (!refused)
        std::fprintf(stderr, "LEXIDIE: no door is running on node %s (looked in %s).\n", id.c_str(),
                     places.looked.c_str());
    return -1;
}

int attachTo(const Places& places, const std::string& id) {
    const std::string name = "node " + id;
    const int door = connectToNode(places, id);
    if (door < 0) return 1;
    sendAll(door, "ATTACH " + sysopName() + "\n");
    std::string rest;
    const std::string answer = readLine(door, rest);
    if (answer != "ATTACHED") {
        close(door);
        if (answer.rfind("BUSY ", 0) == 0)
            std::fprintf(stderr, "LEXIDIE: %s is watched already by %s.\n", name.c_str(),
                         printable(answer.substr(5)).c_str());
        else if (answer == "REFUSED")
            std::fprintf(stderr, "LEXIDIE: %s refused: its console serves its own user only.\n",
                         name.c_str());
        else
            std::fprintf(stderr, "LEXIDIE: %s did not answer.\n", name.c_str());
        return 1;
    }

    Console terminal;
    consoleAttachTerminal(terminal, STDIN_FILENO, STDOUT_FILENO);
    if (terminal.tooSmall) std::fprintf(stderr, "LEXIDIE: %s\n", kTerminalTooSmall);
    const std::string hint = "LEXIDIE: watching " + name + "; Ctrl-] detaches.";
    writeAll(STDOUT_FILENO, hint + "\r\n");
    std::string reminder = reminderBelowConsole(hint);
    if (!rest.empty() && !reminder.empty() && rest.find("\x1b[2J") != std::string::npos) {
        writeAll(STDOUT_FILENO, rest + reminder);
        rest.clear();
        reminder.clear();
    }
    writeAll(STDOUT_FILENO, rest);
    const SessionEnd end = watch(terminal, door, reminder);
    close(door);
    consoleSuspendTerminal(terminal);
    terminalUnregister(STDIN_FILENO);
    // The line below the console is cleared first: nothing of the door's screen runs on after.
    writeAll(STDOUT_FILENO, "\x1b[0m\x1b[?25h\x1b[25;1H\r\n\x1b[K");
    if (end == SessionEnd::DoorEnded)
        std::printf("LEXIDIE: the door on %s has ended.\n", name.c_str());
    else
        std::printf("LEXIDIE: detached from %s; the door goes on.\n", name.c_str());
    return 0;
}

}  // namespace

int runConsoleClient(const std::vector<std::string>& arguments) {
    std::string id;
    std::string doorFolder;
    bool usable = true;
    for (const std::string& word : arguments) {
        const bool console = consoleIdOfSocketName(consoleSocketName(word)) == word &&
                             orderOf(word).first > 0 && orderOf(word).second > 0;
        if (console && id.empty())
            id = word;
        else if (!console && doorFolder.empty() && !word.empty())
            doorFolder = word;
        else
            usable = false;
    }
    if (!usable) {
        std::fprintf(stderr, "LEXIDIE: usage: lexidie --console [DOOR-FOLDER] [NODE]\n");
        return 2;
    }
    const Places places = placesFor(doorFolder);
    if (places.folders.empty()) {
        std::fprintf(stderr,
                     "LEXIDIE: XDG_RUNTIME_DIR is not set: name the door folder, as in "
                     "lexidie --console /srv/lexidie%s\n",
                     id.empty() ? "" : (" " + id).c_str());
        return 1;
    }
    return id.empty() ? listNodes(places) : attachTo(places, id);
}
