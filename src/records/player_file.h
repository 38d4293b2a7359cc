// The player file LEXIDIE.USR in the current directory: opened shared for one operation,
// record by record.
//
// Every transfer locks the record's 52 bytes, whatever the drop file says: a BBS that does not
// ask for record locking still runs nodes side by side, and fcntl locks are always there. A
// record read for update keeps its exclusive lock until it is written back or released, so
// another node cannot slip its own change in between; the end of the file is locked while a
// new record's number is chosen and the record written, so two nodes never take the same
// number. Locks another node holds are waited for a few seconds, then error 70.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/files.h"
#include "records/player_record.h"

inline constexpr const char* kPlayerFileName = "LEXIDIE.USR";
// Record numbers are 16-bit in the rest of the game (and in saved-game names).
inline constexpr int32_t kMaxPlayerRecords = 32767;

struct PlayerFile {
    OpenFile file;
    int32_t heldRecord = 0;  // record locked from its read to its write back; 0 = none
    bool endLocked = false;
    bool written = false;  // synced when the file is closed
};

// Opens (creating when missing) and returns the number of whole records.
int32_t openPlayerFile(FileOperations& disk, PlayerFile& players);
// Whole records now in the file; a partial record at the end does not count.
int32_t playerRecordCount(PlayerFile& players);
PlayerRecord readPlayerRecord(PlayerFile& players, int32_t number);
// Record 1 of a file of `count` records; none when it has none.
std::optional<PlayerRecord> readFirstPlayerRecord(PlayerFile& players, int32_t count);
// Reads record n and keeps it locked until writePlayerRecord or
// releasePlayerRecord.
PlayerRecord readPlayerRecordForUpdate(PlayerFile& players, int32_t number);
void writePlayerRecord(PlayerFile& players, int32_t number, const PlayerRecord& record);
void releasePlayerRecord(PlayerFile& players);
// Writes `record` as record count + 1 (the end-of-file lock held); error 63 when the file is
// full. Returns its number.
int32_t appendPlayerRecord(PlayerFile& players, int32_t count, const PlayerRecord& record);
// The lock that makes choosing and writing a new record one step among the nodes.
void lockPlayerFileEnd(PlayerFile& players);
void unlockPlayerFileEnd(PlayerFile& players);
// Lets go of the locks, then makes what was written durable and closes the file; a failure
// the system reports only then is an error like any other.
void closePlayerFile(PlayerFile& players);
