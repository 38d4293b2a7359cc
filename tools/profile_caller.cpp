// The caller's end for tools/startup-order.sh: runs the command (the door, under valgrind) on
// one end of a socket pair, as a BBS hands a telnet caller over, and either takes the first
// byte and hangs up ("first-byte") or plays a whole visit ("visit": the title, a typing mistake
// put right, a flood of answers, one game set of twelve placements, the goodbye), answering the
// cursor-position question as a terminal does.
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

int line = -1;
std::string arrived;

bool send(const std::string& bytes) {
    return write(line, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

enum class Read { Some, Silence, End };
bool asked = false;  // the door's cursor-position question came and waits for its answer

// One read of what the door sent, waited for `ms` at most.
Read readSome(int ms) {
    pollfd ready{line, POLLIN, 0};
    if (poll(&ready, 1, ms) != 1) return Read::Silence;
    char buffer[4096];
    const ssize_t got = read(line, buffer, sizeof buffer);
    if (got <= 0) return Read::End;
    const size_t before = arrived.size();
    arrived.append(buffer, static_cast<size_t>(got));
    if (arrived.find("\x1b[6n", before > 3 ? before - 3 : 0) != std::string::npos) asked = true;
    return Read::Some;
}

// Keys go once the door has been quiet a while: it waits for them then, as it does for a
// person, so its waits are in the profile too.
bool sendWhenQuiet(const std::string& keys) {
    for (;;) {
        const Read read = readSome(300);
        if (read == Read::End) return false;
        if (read == Read::Silence) return send(keys);
    }
}

// Valgrind runs the door some fifty times slower: a minute for each prompt.
bool answer(const std::string& prompt, const std::string& keys) {
    while (arrived.find(prompt) == std::string::npos) {
        if (readSome(60000) != Read::Some) return false;
        if (asked && !sendWhenQuiet("\x1b[1;1R")) return false;
        asked = false;
    }
    arrived.clear();
    return sendWhenQuiet(keys);
}

bool playVisit() {
    // A typing mistake put right, with Backspace and with DEL.
    bool ok = answer("Want Instructions?", "N") && answer("How Many Games",
                                                          "3\b2\x7f"
                                                          "1\r");
    // A client repeating an answer, more than the line holds: the door drops it whole. Then
    // the dice prompt is drawn again ("/").
    std::string flood;
    while (flood.size() < 6000) flood += "1234567\r";
    ok = ok && answer("Change Which Dice:", flood) && sendWhenQuiet("/\r");
    for (const char* category : {"2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D"})
        ok = ok && answer("Change Which Dice:", "0\r") &&
             answer("(2-D):", std::string(category) + "\r") && answer("Game Number", "1\r");
    ok = ok && answer("Another Game?", "N");
    // The standings and the goodbye: Enter at every silence until the door ends.
    for (Read read = Read::Some; ok && read != Read::End; read = readSome(5000))
        if (read == Read::Silence) ok = send("\r");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const bool visit = std::strcmp(argv[1], "visit") == 0;
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) return 1;
    const pid_t child = fork();
    if (child == 0) {
        close(pair[0]);
        dup2(pair[1], 0);
        dup2(pair[1], 1);
        close(pair[1]);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    close(pair[1]);
    line = pair[0];
    const bool ok = visit ? playVisit() : readSome(60000) == Read::Some;
    close(line);
    int status = 0;
    waitpid(child, &status, 0);
    return ok ? 0 : 1;
}
