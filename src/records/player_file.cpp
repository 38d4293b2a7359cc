// Record transfers and their locks. fcntl locks belong to the process and vanish when any
// descriptor of the file closes, so the records layer never keeps two descriptors of the
// player file open at once.
#include "records/player_file.h"

#include "platform/runtime_error.h"
#include "records/records_locations.h"

namespace {

// Far beyond any record (32767 records end below 2 MB), so it never overlaps one.
constexpr int64_t kEndLockOffset = 0x7FFFFFFF;

// Record 1 starts at byte 0, record 3 at 2 * 52 = 104.
int64_t recordOffset(int32_t number) {
    return static_cast<int64_t>(number - 1) * kPlayerRecordSize;
}

// Runs before any lock or transfer, since number 0 would give the offset -52.
void checkNumber(int32_t number) {
    if (number < 1 || number > kMaxPlayerRecords) {
        throw RuntimeError{kErrBadRecordNumber, kLocPlayerFile};
    }
}

void lockRecord(PlayerFile& players, int32_t number, bool exclusive) {
    lockRange(players.file, recordOffset(number), kPlayerRecordSize, exclusive, kLocPlayerFile);
}

void unlockRecord(PlayerFile& players, int32_t number) {
    unlockRange(players.file, recordOffset(number), kPlayerRecordSize);
}

PlayerRecord transferIn(PlayerFile& players, int32_t number) {
    return decodePlayerRecord(
        readAt(players.file, recordOffset(number), kPlayerRecordSize, kLocPlayerFile));
}

}  // namespace

// Resets the lock and write flags along with the file; the count is a snapshot that another node's
// append can outdate.
int32_t openPlayerFile(FileOperations& disk, PlayerFile& players) {
    players.file = openFile(disk, kPlayerFileName, OpenMode::ReadWriteCreate, kLocPlayerFile);
    players.heldRecord = 0;
    players.endLocked = false;
    players.written = false;
    return playerRecordCount(players);
}

// Integer division drops a partial tail: 130 bytes give 2 records. The limit is applied before the
// narrowing cast, so a huge file cannot overflow it.
int32_t playerRecordCount(PlayerFile& players) {
    int64_t records = openFileSize(players.file) / kPlayerRecordSize;
    return static_cast<int32_t>(records > kMaxPlayerRecords ? kMaxPlayerRecords : records);
}

// The shared lock lasts for this one read. Not for the record held for update: fcntl locks belong
// to the process, so the unlock here would end that hold too.
PlayerRecord readPlayerRecord(PlayerFile& players, int32_t number) {
    checkNumber(number);
    lockRecord(players, number, false);
    PlayerRecord record = transferIn(players, number);
    unlockRecord(players, number);
    return record;
}

std::optional<PlayerRecord> readFirstPlayerRecord(PlayerFile& players, int32_t count) {
    if (count <= 0) return std::nullopt;
    return readPlayerRecord(players, 1);
}

PlayerRecord readPlayerRecordForUpdate(PlayerFile& players, int32_t number) {
    checkNumber(number);
    releasePlayerRecord(players);
    lockRecord(players, number, true);
    // Noted before the read, so that if the read throws, releasePlayerRecord or closePlayerFile
    // still finds the lock to drop.
    players.heldRecord = number;
    return transferIn(players, number);
}

void writePlayerRecord(PlayerFile& players, int32_t number, const PlayerRecord& record) {
    checkNumber(number);
    std::string bytes = encodePlayerRecord(record);
    // A record read for update is written under the lock it already has; any other hold is
    // released first, as only one is tracked.
    if (players.heldRecord != number) {
        releasePlayerRecord(players);
        lockRecord(players, number, true);
        players.heldRecord = number;
    }
    writeAt(players.file, recordOffset(number), bytes, kLocPlayerFile);
    players.written = true;
    releasePlayerRecord(players);
}

// `count` must be taken after lockPlayerFileEnd, or another node may have used the number. With
// 130 bytes and count 2, record 3 goes to byte 104, over the partial tail.
int32_t appendPlayerRecord(PlayerFile& players, int32_t count, const PlayerRecord& record) {
    if (count >= kMaxPlayerRecords)
        throw RuntimeError{kErrBadRecordNumber, kLocPlayerFileNew,
                           "the player file LEXIDIE.USR is full (" +
                               std::to_string(kMaxPlayerRecords) + " callers)"};
    writePlayerRecord(players, count + 1, record);
    return count + 1;
}

void releasePlayerRecord(PlayerFile& players) {
    if (players.heldRecord == 0) return;
    unlockRecord(players, players.heldRecord);
    players.heldRecord = 0;
}

// The flag makes a repeated call do nothing, so one unlock is enough however often it was locked.
void lockPlayerFileEnd(PlayerFile& players) {
    if (players.endLocked) return;
    lockRange(players.file, kEndLockOffset, 1, true, kLocPlayerFileNew);
    players.endLocked = true;
}

void unlockPlayerFileEnd(PlayerFile& players) {
    if (!players.endLocked) return;
    unlockRange(players.file, kEndLockOffset, 1);
    players.endLocked = false;
}

void closePlayerFile(PlayerFile& players) {
    if (players.file.fd < 0) return;
    releasePlayerRecord(players);
    unlockPlayerFileEnd(players);
    // Synced once the locks are gone, so no node waits on this node's disk.
    if (players.written) syncFile(players.file, kLocPlayerFile);
    players.written = false;
    // Closing also drops the process's other fcntl locks on this file, so nothing may still rely
    // on one.
    closeWrittenFile(players.file, kLocPlayerFile);
}
