// The temporary files of replace-by-rename. Each is named
//   <file name>.lexidie-tmp.<process id>.<host name>.<six random characters>
// beside the file it replaces, so a sysop (and the door) can tell whose it is. One lives only
// while its file is written; a run killed meanwhile leaves it behind, and the next start-up
// removes it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_operations.h"

// The mkstemp template for a temporary file replacing `path`.
std::string temporaryFileTemplate(const std::string& path);

// Removes the stale temporary files of `writtenPaths`, the files the door writes by replace
// or append (and, in their folders, of any name `writtenByForm` accepts: saved games, packets):
// those of a process of this host that is gone, and any older than a day (no live write
// takes that long). Only a file the door could have made goes: a regular file, not a link,
// owned by the door's user, named after one of those files (in any letter case). Another
// node's live one is left alone. A file that cannot be removed is tried again next time.
void removeStaleTemporaryFiles(FileOperations& disk, const std::vector<std::string>& writtenPaths,
                               const std::function<bool(std::string_view)>& writtenByForm = {});
