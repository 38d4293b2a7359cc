// What `lexidie setup` puts in a door folder, worked out before anything is written: the
// installed data files as they are, one configuration per node (the sample with line 1 naming
// the node's drop file and the BBS's level table), the BBS's wrapper scripts; and the door
// entry for the sysop to paste into the BBS.
#pragma once

#include <string>
#include <vector>

#include "setup/bbs_profile.h"

struct SetupRequest {
    std::string folder;     // the door folder, an absolute path
    const BbsProfile* bbs;  // never null: the generic row when no BBS is named
    std::string bbsFolder;  // absolute
    int nodes = 1;
    std::string program;  // the door program's absolute path, for the entries and wrappers
};

// The installed files setup starts from.
struct InstalledData {
    std::string dictionary;    // LEXIDIE.DIC
    std::string index;         // LEXIDIE.DIX
    std::string instructions;  // LEXIDIE.INS
    std::string sampleConfig;  // lexidie.cfg.sample
};

struct PlannedFile {
    std::string name;  // in the door folder
    std::string content;
    bool executable = false;
    std::string note{};  // said beside it in the report: "drop file /sbbs/node1/DOOR.SYS"
};

// `text` with @program@, @folder@, @bbs@ and @node@ filled in.
std::string fillIn(std::string_view text, const SetupRequest& request, int node = 0);
// Node `node`'s configuration: the sample's lines with line 1 and the level table replaced,
// its line ends kept.
std::string nodeConfig(const std::string& sample, const SetupRequest& request, int node);
// Every file of the folder, in the order setup reports them.
std::vector<PlannedFile> planDoorFolder(const SetupRequest& request, const InstalledData& data);
// The door entry to paste into the BBS, and a local try.
std::string doorEntry(const SetupRequest& request);
