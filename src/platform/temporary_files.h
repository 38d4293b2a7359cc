// The temporary files of replace-by-rename. Each is named
//   <file name>.lexidie-tmp.<process id>.<host name>.<six random characters>
// beside the file it replaces, so a sysop (and the door) can tell whose it is. One lives only
// while its file is written; a run killed meanwhile leaves it behind, and the next start-up
// removes it.
#pragma once

#include <string>
#include <vector>

// The mkstemp template for a temporary file replacing `path`.
std::string temporaryFileTemplate(const std::string& path);

// Removes the stale temporary files in the folders of `paths`: those of a process of this
// host that is gone, and any older than a day (no live write takes that long). Another
// node's live one is left alone. A file that cannot be removed is tried again next time.
void removeStaleTemporaryFiles(const std::vector<std::string>& paths);
