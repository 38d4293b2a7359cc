// The rows follow what each BBS did when the door ran under it: its drop-file folder, its
// levels (new users, the sysop, and any between) and how it starts a door.
#include "setup/bbs_profile.h"

#include <strings.h>

namespace {

// The drop file path in this text repeats the one in the first row of bbsProfiles, with N in place
// of @node@: a change to one needs the same change in the other.
constexpr std::string_view kGenericEntry =
    R"text(For a BBS that starts doors on standard input and output, node N's door command is
  @program@ @folder@/nodeN.cfg /FD /CD
(%# or %N in place of N where the BBS gives the node number that way). Line 1 of each
nodeN.cfg names @bbs@/nodeN/DOOR.SYS: change it to where your BBS writes that
node's drop file.
)text";

// Setup fills only the marks between @ signs. %# stays as it is, since Synchronet puts the node
// number there when it starts the door, so one entry serves node1.cfg, node2.cfg and the rest.
constexpr std::string_view kSynchronetEntry =
    R"text(Synchronet: in SCFG, External Programs, Online Programs (Doors), a section, add LEXIDIE:
  Start-up Directory         @folder@
  Command Line               @program@ @folder@/node%#.cfg /FD
  Native Executable/Script   Yes
  I/O Method                 Standard (WWIV Color Codes: No)
  Translate Character Set    Yes
  Modify User Data           Yes (Synchronet reads DOOR.SYS back only then)
  BBS Drop File Type         GAP (extended) DOOR.SYS (52 lines)
  Place Drop File In         Node Directory
  Use Real Names             Yes
then: touch @bbs@/ctrl/recycle.term
)text";

// %N is left for WWIV to fill with the node number, as %# is for Synchronet.
constexpr std::string_view kWwivEntry =
    R"text(WWIV: as the sysop, //CE, the system password, I and $ (a new chain at the end), then:
  A  Description   LEXIDIE
  B  Filename      @program@ @folder@/node%N.cfg /FD /CD
  E  Exec mode     STDIO (one press of E from the default, DOOR32 (Socket))
  H  Multi user    Yes (else a second node is told the chain is in use)
and Q. For UTF-8 terminals, a second chain with B ending in /FD /CD /UTF8.
)text";

// {node} is ENiGMA½'s own mark, filled at each start. The second entry differs in two settings
// that go together: /UTF8 for the door and encoding for the BBS.
constexpr std::string_view kEnigmaEntry =
    R"text(ENiGMA½: in a menu (hjson), then restart ENiGMA½:
  doorLexidie: { module: "abracadabra", config: { name: "LEXIDIE", dropFileType: "DOOR",
    cmd: "@program@", args: [ "@folder@/node{node}.cfg", "/FD" ],
    cwd: "@folder@", io: "stdio" } }
and for UTF-8 terminals:
  doorLexidieUtf8: { module: "abracadabra", config: { name: "LEXIDIE", dropFileType: "DOOR",
    cmd: "@program@", args: [ "@folder@/node{node}.cfg", "/FD", "/UTF8" ],
    cwd: "@folder@", io: "stdio", encoding: "utf8" } }
)text";

// The two script names must match the wrappers in the envy row of bbsProfiles, or the entry points
// Envy at a script setup does not make.
constexpr std::string_view kEnvyEntry =
    R"text(Envy: in @bbs@/data/doors.toml (read at each logon):
  [[door]]
  key = "lexidie"
  name = "LEXIDIE"
  script = "@folder@/run-lexidie"
  category = "Games"

  [[door]]
  key = "lexidieutf8"
  name = "LEXIDIE (UTF-8 terminals)"
  script = "@folder@/run-lexidie-utf8"
  category = "Games"
Envy starts the script with the node number; it starts the door on that node's file with
/FD. Start Servo with its output to a log: that log is also the door's standard error.
)text";

// No space stands before @switches@ because a row's switches bring their own: " /UTF8" gives "/FD
// /UTF8". The && keeps the door from starting when cd fails, since node$1.cfg is named relative to
// the door folder; exec lets the door take over the shell's process.
constexpr std::string_view kEnvyWrapper =
    R"text(#!/bin/sh
# Envy starts this in its own folder with the node number as the only argument.
cd @folder@ && exec @program@ "node$1.cfg" /FD@switches@
)text";

}  // namespace

// The row for no BBS named must stay first, because bbsNamesText starts its list at index 1.
const std::vector<BbsProfile>& bbsProfiles() {
    // Built once, at the first call, and kept until the program ends, so pointers to its rows stay
    // good.
    static const std::vector<BbsProfile> profiles = {
        {.name = "",
         .title = "a BBS",
         .dropFile = "@bbs@/node@node@/DOOR.SYS",
         .defaultBbsFolder = "/bbs",
         .entry = kGenericEntry},
        {.name = "synchronet",
         .title = "Synchronet",
         .dropFile = "@bbs@/node@node@/DOOR.SYS",
         .levelLines = {"050=03/30", "099=10/00"},
         .entry = kSynchronetEntry},
        {.name = "wwiv",
         .title = "WWIV",
         .dropFile = "@bbs@/e/@node@/temp/door.sys",
         .levelLines = {"010=03/30"},
         .entry = kWwivEntry},
        {.name = "enigma",
         .title = "ENiGMA½",
         .dropFile = "@bbs@/drop/node@node@/DOOR.SYS",
         .levelLines = {"010=03/30", "030=05/45", "100=10/00"},
         .entry = kEnigmaEntry},
        {.name = "envy",
         .title = "Envy",
         .dropFile = "@bbs@/tmp/@node@/door.sys",
         .levelLines = {"010=03/30", "025=05/45", "099=10/00"},
         .wrappers = {{"run-lexidie", ""}, {"run-lexidie-utf8", " /UTF8"}},
         .wrapperText = kEnvyWrapper,
         .entry = kEnvyEntry},
    };
    return profiles;
}

// The sizes are compared first, so "env" does not pick "envy", and because a string_view need not
// end in a null the comparison is bounded by that size. The pointer returned is into the static
// table: the caller does not own it.
const BbsProfile* findBbsProfile(std::string_view name) {
    for (const BbsProfile& profile : bbsProfiles())
        if (profile.name.size() == name.size() &&
            strncasecmp(profile.name.data(), name.data(), name.size()) == 0)
            return &profile;
    return nullptr;
}

std::string bbsNamesText() {
    std::string text;
    const std::vector<BbsProfile>& profiles = bbsProfiles();
    for (size_t i = 1; i < profiles.size(); ++i) {
        // With five rows, i = 1 gets no separator, 2 and 3 get a comma, and 4, where i + 1 is 5,
        // gets " or ".
        if (i > 1) text += i + 1 == profiles.size() ? " or " : ", ";
        text += profiles[i].name;
    }
    return text;
}
