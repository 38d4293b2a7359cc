// Reaching a door's console socket from the sysop's side without trusting anyone else: the
// folder must be this user's own (a real folder, not a symbolic link, owned by the effective
// user, closed to group and others), the socket is reached through the folder already
// checked (no path can be swapped in between), and whoever listens on it must be this user
// or root (SO_PEERCRED).
#pragma once

#include <string>
#include <vector>

struct PrivateFolder {
    int fd = -1;
    std::string path;
};

// True when `path` is a folder of this user's own, opened in `folder`. False with `why`
// empty when there is no such folder, else saying what is wrong and whose it is, to follow
// the folder's name ("belongs to mallory (uid 1001), not to jane (uid 1000)").
bool openPrivateFolder(const std::string& path, PrivateFolder& folder, std::string& why);
void closePrivateFolder(PrivateFolder& folder);
// The names the folder holds.
std::vector<std::string> privateFolderNames(const PrivateFolder& folder);
// A connection to the socket `name` in the folder, or -1: with `why` empty when nothing
// listens there, else saying who does ("is served by mallory (uid 1001), not by root").
int connectInPrivateFolder(const PrivateFolder& folder, const std::string& name, std::string& why);
