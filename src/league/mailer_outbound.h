// Handing a file to the binkp mailer: the file beside the destination's flow file in the
// Binkley-style outbound, and a line "^/path/to/file" added to the flow file (sent, then
// deleted by the mailer). The destination's busy flag (.bsy) is held meanwhile, as every BSO
// program holds it, so the mailer never reads a flow file half changed; a flag left by a
// process that is gone is taken over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "league/league_settings.h"
#include "platform/file_operations.h"

// Throws RuntimeError when the file cannot be written or the destination stays busy. With
// `sameBytesAt` (a file handed over just before, holding the same bytes) the file is made as
// a second name of that one where it can be; the caller then syncs the folders. The file's
// path.
std::string handToMailer(FileOperations& disk, const LeagueSettings& settings,
                         const FtnAddress& destination, const std::string& fileName,
                         std::string_view bytes, const std::string& sameBytesAt = "");
// Makes the names of files handed over last through a power cut: each destination's folder
// synced once.
void syncOutboundFolders(FileOperations& disk, const LeagueSettings& settings,
                         const std::vector<FtnAddress>& destinations);
