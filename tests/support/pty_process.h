// Process-level tests: the built program (or any binary) run for real, under a
// pseudo-terminal or with a socket pair or pipes as its standard input and output.
//
// What the child writes is kept as bytes and fed to a Screen model. Under a pseudo-terminal
// the child draws the console in UTF-8, which is turned back into CP437 for the model; on a
// socket or pipe the bytes are the caller's line and go to the model as they are.
// Every wait is bounded; the destructor kills a child that is still running.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/screen.h"

enum class ChildStdio {
    Pty,         // stdin, stdout and stderr on a pseudo-terminal (its controlling terminal)
    SocketPair,  // stdin and stdout one end of a socket pair; stderr to a pipe
    Pipes,       // stdin and stdout two pipes; stderr to a pipe
};

struct PtyOptions {
    std::string path;               // binary to run
    std::vector<std::string> args;  // arguments after argv[0]
    std::string workingDirectory;   // "" = the test's own
    // Added or replaced. The terminal stood in for shows UTF-8 unless a test says otherwise.
    std::vector<std::pair<std::string, std::string>> environment = {{"LC_ALL", "C.UTF-8"}};
    ChildStdio stdio = ChildStdio::Pty;
    int rows = 25;
    int columns = 80;
};

struct PtyProcess {
    pid_t pid = -1;
    ChildStdio stdio = ChildStdio::Pty;
    int toChild = -1;         // pty master, our socket end, or the write end of the child's stdin
    int fromChild = -1;       // the same fd, or the read end of the child's stdout
    int errorsFd = -1;        // the child's stderr (not with a pty)
    Screen screen;            // what the child's output shows
    std::string output;       // every byte the child wrote to stdout (and, under a pty, stderr)
    std::string errors;       // what it wrote to stderr (not with a pty)
    std::string pendingUtf8;  // an unfinished UTF-8 character between reads
    bool outputClosed = false;
    bool exited = false;
    int exitCode = -1;  // exit status, or 128 + signal number
    PtyProcess() = default;
    PtyProcess(const PtyProcess&) = delete;
    PtyProcess& operator=(const PtyProcess&) = delete;
    ~PtyProcess();
};

// Starts the child; false (with the reason in `errors`) when it cannot be started.
bool ptyStart(PtyProcess& process, const PtyOptions& options);
// Writes keys or line bytes to the child.
void ptyWrite(PtyProcess& process, std::string_view bytes);
// A new size for the pseudo-terminal: the child gets SIGWINCH.
void ptyResize(PtyProcess& process, int rows, int columns);
// Closes our writing side: end of file, or a hang-up on a socket or pseudo-terminal.
void ptyCloseInput(PtyProcess& process);
// Reads whatever arrives within `ms` milliseconds.
void ptyPump(PtyProcess& process, int ms);
// Reads until the screen shows `text` (true) or `timeoutMs` passed (false).
bool ptyWaitForScreen(PtyProcess& process, std::string_view text, int timeoutMs);
// Reads until the screen shows `text` and the drawing that put it there is whole: the door's
// console hides the cursor while it draws a screen and shows it again at the end.
bool ptyWaitForWholeScreen(PtyProcess& process, std::string_view text, int timeoutMs);
// Reads until `done` holds (true) or `timeoutMs` passed (false); wakes as output comes.
bool ptyWaitUntil(PtyProcess& process, const std::function<bool()>& done, int timeoutMs);
// Reads until the raw output holds `bytes`.
bool ptyWaitForOutput(PtyProcess& process, std::string_view bytes, int timeoutMs);
// Reads and waits for the child to end; its exit code, or nullopt after `timeoutMs`.
std::optional<int> ptyWaitExit(PtyProcess& process, int timeoutMs);
// Ends the child at once (SIGKILL) and collects it.
void ptyKill(PtyProcess& process);

// Feeds UTF-8 terminal output to a Screen: ASCII goes through the interpreter, every other
// character is placed as its CP437 cell (the pictures of codes 1-31 included; characters
// CP437 lacks become '?'). `pending` carries an unfinished character to the next call.
void screenWriteUtf8(Screen& screen, std::string_view text, std::string& pending);
