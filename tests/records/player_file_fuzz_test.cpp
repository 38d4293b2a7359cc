// The player file as a damaged disk or another program may leave it: valid records, records
// with bytes changed, random records, odd sizes with a torn record at the end, random files.
// The player-file target's checks take it through the admission, the best-score store and
// the standings and bulletins: every record they do not own comes through byte for byte, and
// the ones they write are whole.
#include <algorithm>
#include <cmath>
#include <limits>

#include "fuzz/fuzz_target.h"
#include "records/admission.h"
#include "records/bulletins.h"
#include "records/records_fixture.h"
#include "records/standings.h"
#include "support/fuzz_bytes.h"

namespace {

const std::string kTodayText = "03-14-26";

std::string oneRecord(FuzzBytes& fuzz) {
    static const char* const kNames[] = {"RED FOX", "red fox", "Red Fox  ", "RED FOXES",
                                         "..",      "ALICE",   "\x1b[2J",   ""};
    static const int16_t kCounts[] = {0, 1, 3, 99, -1, 32767, -32768};
    PlayerRecord record;
    record.month = fuzz.oneIn(4) ? "02" : "03";
    record.name = padRight(kNames[fuzz.below(8)], kPlayerNameLength);
    record.bestScore = fuzz.oneIn(3) ? 0.0 : static_cast<double>(fuzz.below(2000)) / 4;
    record.monthPlays = kCounts[fuzz.below(7)];
    record.lastPlayDate = fuzz.oneIn(2) ? kTodayText : "03-13-26";
    record.todayPlays = kCounts[fuzz.below(7)];
    std::string bytes = encodePlayerRecord(record);
    switch (fuzz.below(6)) {
        case 0:  // best score not a number, or infinite
            for (int i = 0; i < 8; ++i)
                bytes[32 + i] = static_cast<char>(fuzz.oneIn(2) ? 0xFF : 0x7F);
            break;
        case 1:
            return fuzz.bytes(kPlayerRecordSize);
        case 2:
            for (size_t edits = 1 + fuzz.below(6); edits > 0; --edits)
                bytes[fuzz.below(bytes.size())] = fuzz.anyByte();
            break;
        default:
            break;
    }
    return bytes;
}

std::string playerFile(FuzzBytes& fuzz) {
    if (fuzz.oneIn(15)) return fuzz.bytes(fuzz.below(3000));
    std::string file;
    for (size_t records = fuzz.below(25); records > 0; --records) file += oneRecord(fuzz);
    if (fuzz.oneIn(3)) file += fuzz.bytes(1 + fuzz.below(kPlayerRecordSize - 1));  // torn tail
    return file;
}

class PlayerFileFuzz : public RecordsTest {
  protected:
    FuzzBytes fuzz{20260314};
};

TEST_F(PlayerFileFuzz, DamagedFilesKeepEveryWholeRecord) {
    for (int run = 0; run < 400; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // The player-file target's request choice, then the file.
        const char request = static_cast<char>(fuzz.below(240));
        fuzzPlayerFile(std::string(1, request) + playerFile(fuzz));
    }
}

}  // namespace
