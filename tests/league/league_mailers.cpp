/*
 * Runs binkd and the built league program as child processes, so that boards exchange packets over
 * real loopback connections. A port from freeLocalPort goes into the board's own configuration and
 * into those of its links; startMailer writes that configuration and starts the daemon, and
 * pollWith starts a second, short-lived binkd on the same file to make the calls. The boards'
 * folders must exist before a mailer starts.
 */
#include "league/league_mailers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// In milliseconds: a daemon gets 10000 / 20 = 500 tries to open its port, and a poll or league run
// one minute to end.
constexpr int kStartMs = 10000;
constexpr int kRunMs = 60000;
constexpr int kTryMs = 20;

bool portTakesConnections(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// The error text is copied out when the start fails too, so a test can print the reason; -1 stands
// for no start as well as for a run past its time.
int runToEnd(const PtyOptions& options, std::string* errors) {
    PtyProcess process;
    if (!ptyStart(process, options)) {
        if (errors) *errors = process.errors;
        return -1;
    }
    const int code = ptyWaitExit(process, kRunMs).value_or(-1);
    if (errors) *errors = process.errors;
    return code;
}

}  // namespace

std::optional<std::string> binkdProgram() {
    for (const char* path : {"/usr/sbin/binkd", "/usr/bin/binkd", "/usr/local/sbin/binkd"})
        if (access(path, X_OK) == 0) return std::string(path);
    return std::nullopt;
}

int freeLocalPort() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port is still zero, which asks the kernel to pick a free port; getsockname then tells
    // which. The socket is closed before returning, so the port is not reserved.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// The domain name lexnet must match the one pollWith appends to its addresses. A link's password
// has to be the same in the configurations of both ends.
std::string binkdConfiguration(const TestBoard& board, int port,
                               const std::vector<MailerLink>& links) {
    std::string text = "domain lexnet " + board.outbound() + " 21\naddress " + board.address +
                       "@lexnet\nsysname \"" + board.name +
                       "\"\nsysop \"Test Sysop\"\nlocation \"Loopback\"\n"
                       "nodeinfo 115200,TCP,BINKP\ninbound " +
                       board.inbound() + "\ninbound-nonsecure " + board.folder.path +
                       "/insecure\niport " + std::to_string(port) + "\nlisten 127.0.0.1\nlog " +
                       board.folder.path + "/binkd.log\nloglevel 4\nconlog 0\nkill-old-bsy 1h\n";
    for (const MailerLink& link : links)
        text += "node " + link.address + "@lexnet 127.0.0.1:" + std::to_string(link.port) + " " +
                link.password + "\n";
    return text;
}

bool startMailer(Mailer& mailer, const std::string& program, const TestBoard& board, int port,
                 const std::vector<MailerLink>& links) {
    // The configuration names this folder as inbound-nonsecure, apart from the inbound the league
    // command reads.
    fs::create_directories(board.folder.path + "/insecure");
    mailer.configuration = board.folder.path + "/binkd.cfg";
    mailer.log = board.folder.path + "/binkd.log";
    std::ofstream(mailer.configuration) << binkdConfiguration(board, port, links);
    // Held by the Mailer, so the daemon's process object outlasts this function.
    mailer.daemon = std::make_unique<PtyProcess>();
    PtyOptions options;
    options.path = program;
    options.args = {"-s", "-q", mailer.configuration};
    options.stdio = ChildStdio::Pipes;
    if (!ptyStart(*mailer.daemon, options)) return false;
    for (int waited = 0; waited < kStartMs; waited += kTryMs) {
        // A successful connection is the sign that the daemon is listening; between tries its
        // output is pumped.
        if (portTakesConnections(port)) return true;
        ptyPump(*mailer.daemon, kTryMs);
    }
    return false;
}

int pollWith(const Mailer& mailer, const std::string& program,
             const std::vector<std::string>& addresses) {
    PtyOptions options;
    options.path = program;
    options.args = {"-p", "-q"};
    // Each address needs a -P of its own.
    for (const std::string& address : addresses) {
        options.args.push_back("-P");
        options.args.push_back(address + "@lexnet");
    }
    options.args.push_back(mailer.configuration);
    options.stdio = ChildStdio::Pipes;
    return runToEnd(options, nullptr);
}

// Unlike runLeagueAt this is a separate process: it takes no simulated time, and only the child's
// working directory changes.
int runLeagueProgram(const TestBoard& board, std::string* errors) {
    PtyOptions options;
    options.path = LEXIDIE_BINARY;
    options.args = {"league"};
    options.workingDirectory = board.door();
    options.stdio = ChildStdio::Pipes;
    return runToEnd(options, errors);
}
