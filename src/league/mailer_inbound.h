// Packets the mailer put in the inbound: listed, read within a size limit, and removed once
// what they brought is safely written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_operations.h"

struct InboundPacket {
    std::string path;
    std::optional<std::string> bytes;  // nullopt: larger than the limit, left unread
};

// This league's packets in the inbound, in name order. Files of other leagues and partial
// files of the mailer are not touched.
std::vector<InboundPacket> readInboundPackets(FileOperations& disk, const std::string& inbound,
                                              const std::string& league, size_t largest);
// Removes a packet that has been dealt with (taken or refused).
void removeInboundPacket(FileOperations& disk, const InboundPacket& packet);
