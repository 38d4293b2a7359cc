/*
 * Collects a league's packets from the mailer's inbound folder and deletes them one by one on
 * request. Reading removes nothing, so a caller can store what a packet brought before it lets the
 * file go.
 */
#include "league/mailer_inbound.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "league/league_locations.h"
#include "league/packet_names.h"
#include "platform/files.h"
#include "platform/runtime_error.h"

std::vector<InboundPacket> readInboundPackets(FileOperations& disk, const std::string& inbound,
                                              const std::string& league, size_t largest) {
    DIR* folder = opendir(inbound.c_str());
    if (folder == nullptr)
        throw RuntimeError{kErrPathNotFound, kLocLeagueInbound,
                           "cannot read " + inbound + ": " + std::strerror(errno)};
    std::vector<std::string> names;
    while (const dirent* entry = readdir(folder))
        if (isLeaguePacketName(league, entry->d_name)) names.push_back(entry->d_name);
    closedir(folder);
    // readdir promises no order, so sorting makes each run handle the same files alike.
    std::sort(names.begin(), names.end());
    std::vector<InboundPacket> packets;
    for (const std::string& name : names) {
        const std::string path = inbound + "/" + name;
        const int64_t size = fileSize(path);
        // A file whose size cannot be had, such as one gone since the listing, is left out of the
        // result.
        if (size < 0) continue;
        InboundPacket packet{path, std::nullopt};
        if (static_cast<uint64_t>(size) <= largest)
            packet.bytes = readWholeFile(disk, path, kLocLeagueInbound);
        // The file may have grown after its size was taken, so the limit is tested again on the
        // bytes read.
        if (packet.bytes && packet.bytes->size() > largest) packet.bytes.reset();
        packets.push_back(std::move(packet));
    }
    return packets;
}

void removeInboundPacket(FileOperations& disk, const InboundPacket& packet) {
    deleteFile(disk, packet.path, kLocLeagueInbound);
}
