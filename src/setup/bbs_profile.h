// The BBSes `lexidie setup` knows, one row each: where the BBS writes a node's drop file, the
// level-table lines for its security levels, the wrapper scripts it needs and the door entry
// to paste into it. Every text of setup about a BBS comes from its row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A script the BBS starts in place of the door (Envy gives a door only its node number).
struct WrapperScript {
    std::string_view name;      // in the door folder: "run-lexidie"
    std::string_view switches;  // after the door's own: "" or " /UTF8"
};

// Texts may hold @program@ (the door program's path), @folder@ (the door folder) and @bbs@
// (the BBS's folder); the drop file also @node@.
struct BbsProfile {
    std::string_view name;                // as --bbs takes it: "envy"; "" for no BBS named
    std::string_view title;               // "Envy"
    std::string_view dropFile;            // "@bbs@/tmp/@node@/door.sys"
    std::string_view defaultBbsFolder{};  // "" when --bbs-folder must be given
    // The level table, in place of the sample's; empty keeps the sample's lines.
    std::vector<std::string_view> levelLines{};
    std::vector<WrapperScript> wrappers{};
    std::string_view wrapperText{};  // a wrapper's script, @switches@ its row's switches
    std::string_view entry{};        // the door entry for the sysop to paste, and what goes with it
};

// Every row, the one for no BBS named first.
const std::vector<BbsProfile>& bbsProfiles();
// The row --bbs `name` picks (any letter case; "" for none), or nullptr.
const BbsProfile* findBbsProfile(std::string_view name);
// "synchronet, wwiv, enigma or envy".
std::string bbsNamesText();
