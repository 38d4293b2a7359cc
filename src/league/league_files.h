// The league's own files in the door folder, each replaced whole by rename:
//   LEAGUE.TBL  the league table as last taken in (a member) or sent (the hub), sealed
//   LEAGUE.SEQ  the sequence number of the last standings packet sent (a member)
//   LEAGUE.HUB  the hub's record of the league (hub_state.h)
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "league/hub_state.h"
#include "league/table_packet.h"
#include "platform/file_operations.h"

inline constexpr const char* kLeagueTableName = "LEAGUE.TBL";
inline constexpr const char* kLeagueSequenceName = "LEAGUE.SEQ";

// The stored table; nullopt when there is none or it is damaged (`fault` says how).
std::optional<LeagueTable> readStoredTable(FileOperations& disk, std::string* fault = nullptr);
void writeStoredTable(FileOperations& disk, const std::string& sealedBytes);
uint64_t readSentSequence(FileOperations& disk);
void writeSentSequence(FileOperations& disk, uint64_t sequence);
// The hub's record; empty when there is none yet. A damaged one is a RuntimeError: the run
// stops before it could lose what the record held.
HubState readHubState(FileOperations& disk);
void writeHubState(FileOperations& disk, const HubState& state);
