// The real mailer for the league tests: binkd daemons on 127.0.0.1, one per board, each with
// its own configuration, outbound and inbound, session passwords with its links, and polls.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "league/league_fixture.h"
#include "support/pty_process.h"

// The binkd program, or nullopt when it is not installed.
std::optional<std::string> binkdProgram();
// A TCP port on 127.0.0.1 that nothing listens on just now.
int freeLocalPort();

struct MailerLink {
    std::string address;
    int port;
    std::string password;
};

// binkd.cfg for `board` listening on `port`, with a node line for each link.
std::string binkdConfiguration(const TestBoard& board, int port,
                               const std::vector<MailerLink>& links);

struct Mailer {
    std::unique_ptr<PtyProcess> daemon;
    std::string configuration;  // path
    std::string log;            // path
};

// Starts `binkd -s` (the server) and waits until it takes connections; false when it did not.
bool startMailer(Mailer& mailer, const std::string& program, const TestBoard& board, int port,
                 const std::vector<MailerLink>& links);
// `binkd -p -P address...`: calls each, sends and takes what waits, quits; its exit code.
int pollWith(const Mailer& mailer, const std::string& program,
             const std::vector<std::string>& addresses);
// The built program's `lexidie league` in the board's door folder; its exit code.
int runLeagueProgram(const TestBoard& board, std::string* errors = nullptr);
