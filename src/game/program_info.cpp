/*
 * Answers the two command lines that want information instead of a run. The first word of the
 * command line selects the usage text, the version line or nothing, and the chosen text is handed
 * back as a string, so printing it and ending the process are left to the caller. No door, disk or
 * terminal is needed, and no state is kept between calls, so the question can be asked before
 * anything of a visit is set up.
 */
#include "game/program_info.h"

#include "game/version.h"

// The text is one raw string literal: line breaks, quotes and backslashes reach the reader exactly
// as typed, and nothing wraps or fills in a line later. It opens right after the parenthesis, so
// no blank line comes first, and it ends with a line break of its own. A closing parenthesis
// directly followed by a double quote would end the literal early. The switches, file names and
// defaults in it are plain words not tied to the code that acts on them, so a change there has to
// be made here by hand too.
std::string usageText() {
    return R"(Usage: lexidie CONFIG [/FD] [/UTF8] [/CD]  a caller sent by a BBS
       lexidie LOCAL [CONFIG]         a local game in this terminal
       lexidie --console [FOLDER] [NODE]  the running doors; the console of one
       lexidie league [forget ADDRESS]  this board's league run (LEAGUE.CFG)
       lexidie setup FOLDER [--bbs NAME --bbs-folder DIR] [--nodes N]
                                      makes a door folder for a BBS
       lexidie --help | --version

LEXIDIE is a BBS door: the BBS starts it once per caller, in the door's folder,
with the door configuration file CONFIG first (four door lines: the drop file's
path, the BBS name, the sysop's first and last name; then the game's 27 lines).

Ways a BBS starts it:
  lexidie node3.cfg /FD   the caller on standard input and output (a telnet
                          socket, a pipe or a pseudo-terminal)
  lexidie node2.cfg       the drop file is a DOOR32.SYS whose line 2 is an open
                          socket or serial descriptor (handle -1 with comm type
                          2: standard input and output)
  lexidie node1.cfg       the serial device of the drop file's COM port
  lexidie LOCAL           the sysop plays in this terminal (80 x 25, UTF-8);
                          with CONFIG, its game lines are the settings
                          (LOCAL before or after CONFIG: both work)

A door folder from the installed data (the dictionary, its index, the
instructions; one configuration per node, nodeN.cfg):
  lexidie setup /srv/lexidie --bbs envy --bbs-folder /srv/envy --nodes 4
NAME is synchronet, wwiv, enigma or envy: line 1 of each node's file names the
drop file where that BBS writes it under DIR, the level table has lines for its
levels, and the door entry to paste into the BBS is printed (for Envy, the
wrapper scripts it starts are written too). Without --bbs, line 1 names
/bbs/nodeN/DOOR.SYS for you to change. Run again, setup adds what is missing
and leaves every file that differs from what it writes as it is, saying so.

The sysop's console of a door with a caller on a line is offered on a socket:
  lexidie --console       lists the running doors (node, caller, minutes left)
  lexidie --console 3     attaches this terminal to node 3's console: its keys,
                          chat and time; Ctrl-] detaches and the door goes on
  lexidie --console /srv/lexidie 3
                          the same for a door without XDG_RUNTIME_DIR, whose
                          sockets are in its folder: name that folder
The client looks only in $XDG_RUNTIME_DIR/lexidie and in FOLDER/lexidie-console,
uses a folder only when it is the user's own (mode 0700, not a link) and a
socket only when its door runs as the same user or root.

With LEAGUE.CFG in the door folder the board is in a league of boards that
share their standings through a binkp mailer's outbound and inbound:
  lexidie league   sends this board's standings (a member) or every board's
                   table (the hub), takes in what arrived, writes the league
                   bulletins; for cron or the mailer's event hook
  lexidie league forget 21:1/101
                   on the hub: drops that board's record (its last sequence
                   and standings), so its next standings are taken

Switches (after CONFIG, whole words, any letter case):
  /FD      the caller's connection is standard input and output
  /UTF8    the caller's terminal shows UTF-8: the box and block characters
           are sent as UTF-8 instead of CP437 bytes
  /CD      the door folder is CONFIG's own folder (for a BBS that cannot
           start a door in its folder)
  LOCAL    a local game; no drop file is read or written
  /N       an IRQ number (/5) or %IRQ%: accepted for old command lines, unused

Environment:
  LEXIDIE_COMn   device for COM n (default /dev/ttyS(n-1)), e.g.
                 LEXIDIE_COM1=/dev/ttyUSB0
  PCBDRIVE, PCBDIR, PCBNODE, WCNODEID
                 replace %PCBDRIVE% ... %WCNODEID% in the drop file's path
  PCBDAT         PCBOARD.DAT, when it is not beside PCBOARD.SYS
  SHELL          the sysop's shell for F5 (default /bin/sh)
  LEXIDIE_DATA   the installed data setup copies (default: share/games/lexidie
                 under the install prefix, /usr/share/games/lexidie for the
                 package)
  XDG_RUNTIME_DIR
                 the console sockets go to $XDG_RUNTIME_DIR/lexidie (unset:
                 lexidie-console in the door folder)

Files, in the current directory (the door folder, shared by every node):
  LEXIDIE.DIC, LEXIDIE.DIX  the dictionary and its index
  LEXIDIE.INS               the instructions
  LEXIDIE.USR, LEXIDIE.LCK  the player file and its lock
  NAMEXXXX.nnn              a caller's saved game (.BAD: a damaged one)
  HONROL.ASC, HONROL.ANS    the hall of fame
  TRELIS.ERR                one line per start-up failure or run-time error
  LEXIDIE.LOG               the "LEXIDIE:" lines, where standard error is the
                            caller's line
  lexidie-console/          the console sockets, without XDG_RUNTIME_DIR
  LEAGUE.CFG                the league file (chmod 600: it holds the keys)
  LEAGUE.TBL, .SEQ, .HUB    the league table, sequence and hub record
  LEAGUE.LOG                the league command's log
  LEAGUE.TXT, .ANS, .HTM    the league bulletins
The drop file, the bulletins and the hall-of-fame copies are where CONFIG says.

A door run's exit code is always 0 (lexidie league: 1 when it failed). A
start-up failure or a run-time error prints one line beginning "LEXIDIE:" on
standard error and adds a line to TRELIS.ERR.
See lexidie(6).
)";
}

// Ends its line itself, as the usage text does, so either can be printed as it comes. kVersionText
// also goes into the door's state in runLexidie, so a new version number shows in both places from
// one constant.
std::string versionLine() {
    // Starting from a std::string makes each + a concatenation; two plain character arrays could
    // not be added.
    return std::string("lexidie ") + kVersionText + " (" + kReleaseDate + ")\n";
}

// The words must come without the program's name, since only the first is looked at. The match is
// exact and case-sensitive: "--help" gives the usage text even with more words after it, while
// "--HELP" or "LOCAL --help" gives nullopt.
std::optional<std::string> informationRequested(const std::vector<std::string>& words) {
    // Taking front() of an empty vector is undefined, so a command line without words has to leave
    // here; it counts as no request.
    if (words.empty()) return std::nullopt;
    if (words.front() == "--help") return usageText();
    if (words.front() == "--version") return versionLine();
    // Other first words, "--console", "league" and "setup" among them, also end here: nullopt says
    // only that no information was asked for, not that the command line is valid.
    return std::nullopt;
}
