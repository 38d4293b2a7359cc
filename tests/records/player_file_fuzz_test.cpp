// The player file as a damaged disk or another program may leave it: valid records, records
// with bytes changed, random records, odd sizes with a torn record at the end, random files.
// The admission, the best-score store and the standings and bulletins take any of it; every
// record they do not own comes through byte for byte, and the ones they write are whole.
#include <algorithm>
#include <cmath>
#include <limits>

#include "records/admission.h"
#include "records/bulletins.h"
#include "records/records_fixture.h"
#include "records/standings.h"
#include "support/fuzz_bytes.h"

namespace {

const std::string kCaller = "RED FOX";
const LocalTime kToday = day(2026, 3, 14);
const std::string kTodayText = "03-14-26";

std::string recordAt(const std::string& file, size_t index) {
    return file.substr(index * kPlayerRecordSize, kPlayerRecordSize);
}

size_t wholeRecords(const std::string& file) {
    return file.size() / kPlayerRecordSize;
}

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

bool callerRecord(const std::string& bytes) {
    return namesMatch(decodePlayerRecord(bytes).name, padRight(kCaller, kPlayerNameLength));
}

class PlayerFileFuzz : public RecordsTest {
  protected:
    FuzzBytes fuzz{20260314};

    // Admission: the caller's record counted (or a new one after the last whole record), or
    // the file untouched; every other whole record as it was.
    void admit(const std::string& before, const std::string& what) {
        static const int16_t kGamesPerDay[] = {-9, 1, 3, 99};
        AdmissionRequest request;
        request.playerKey = padRight(kCaller, kPlayerNameLength);
        request.monthlyMaintenance = !fuzz.oneIn(3);
        request.today = kToday;
        const int16_t gamesPerDay = kGamesPerDay[fuzz.below(4)];
        request.gamesPerDay = [gamesPerDay](const PlayerRecord&) { return gamesPerDay; };

        const AdmissionResult result = admitGameSet(request);
        const std::string after = readFile(kPlayerFileName);
        const size_t whole = wholeRecords(before);
        const bool monthChanged =
            request.monthlyMaintenance && whole > 0 && before.substr(0, 2) != "03";
        size_t firstMatch = whole;  // index of the caller's first record
        for (size_t i = 0; i < whole; ++i) {
            if (callerRecord(recordAt(before, i))) {
                firstMatch = i;
                break;
            }
        }

        if (result.outcome != AdmissionOutcome::Admitted) {
            EXPECT_EQ(after, before) << what;
            EXPECT_EQ(result.outcome == AdmissionOutcome::MaintenanceDue, monthChanged) << what;
            return;
        }
        EXPECT_FALSE(monthChanged) << what;
        const size_t n = static_cast<size_t>(result.recordNumber);
        ASSERT_EQ(n, firstMatch + 1) << what;
        for (size_t i = 0; i < whole; ++i) {
            if (i + 1 == n) continue;
            EXPECT_EQ(recordAt(after, i), recordAt(before, i)) << what << " #" << i + 1;
        }
        const PlayerRecord counted = decodePlayerRecord(recordAt(after, n - 1));
        EXPECT_TRUE(callerRecord(recordAt(after, n - 1))) << what;
        EXPECT_EQ(counted.lastPlayDate, kTodayText) << what;
        if (n <= whole) {
            const PlayerRecord old = decodePlayerRecord(recordAt(before, n - 1));
            EXPECT_EQ(after.size(), before.size()) << what;
            EXPECT_EQ(recordAt(after, n - 1).substr(0, 32), recordAt(before, n - 1).substr(0, 32))
                << what << ": month or name changed";
            EXPECT_EQ(counted.bestScore, old.bestScore) << what;
            EXPECT_EQ(counted.monthPlays, old.monthPlays == std::numeric_limits<int16_t>::max()
                                              ? old.monthPlays
                                              : old.monthPlays + 1)
                << what;
        } else {
            EXPECT_EQ(after.size(), n * kPlayerRecordSize) << what << ": torn tail not replaced";
            EXPECT_EQ(counted.monthPlays, 1) << what;
            EXPECT_EQ(counted.todayPlays, 1) << what;
        }
    }

    // Standings with the caller's best score: only the caller's records change, and only in
    // their best score; the list and both bulletins show no control character of a record.
    void standings(const std::string& before, const std::string& what) {
        static const double kScores[] = {0, 12.5, 1e300, -5, 77};
        const double hiScore = kScores[fuzz.below(5)];
        const Standings s =
            refreshStandings(BestScoreUpdate{padRight(kCaller, kPlayerNameLength), hiScore});
        const std::string after = readFile(kPlayerFileName);
        ASSERT_EQ(after.size(), before.size()) << what;
        ASSERT_EQ(s.entries.size(), wholeRecords(before)) << what;
        for (size_t i = 0; i < wholeRecords(before); ++i) {
            const std::string was = recordAt(before, i);
            const std::string now = recordAt(after, i);
            if (!callerRecord(was)) {
                EXPECT_EQ(now, was) << what << " #" << i + 1;
                continue;
            }
            EXPECT_EQ(now.substr(0, 32), was.substr(0, 32)) << what << " #" << i + 1;
            EXPECT_EQ(now.substr(40), was.substr(40)) << what << " #" << i + 1;
            const double best = std::max({decodePlayerRecord(was).bestScore, hiScore, 0.0});
            EXPECT_EQ(decodePlayerRecord(now).bestScore, best) << what << " #" << i + 1;
        }
        for (size_t i = 0; i < s.entries.size(); ++i) {
            EXPECT_TRUE(std::isfinite(s.entries[i].score)) << what;
            EXPECT_GE(s.entries[i > 0 ? i - 1 : 0].score, s.entries[i].score) << what;
            expectNoControls(topPlayerLine(s.entries[i]), "", what);
        }
        expectNoControls(plainBulletin(s), "\r\n", what);
        expectNoControls(ansiBulletin(s), "\r\n\x1b", what);
        if (fuzz.oneIn(10)) {  // each write syncs the disk twice
            writeBulletins(s, "TOP.TXT", "TOP.ANS");
            EXPECT_EQ(readFile("TOP.TXT"), plainBulletin(s)) << what;
        }
        EXPECT_EQ(refreshStandings(std::nullopt).entries.size(), s.entries.size());
        EXPECT_EQ(readFile(kPlayerFileName), after) << what << ": a read-only refresh wrote";
    }

    static void expectNoControls(const std::string& text, const std::string& allowed,
                                 const std::string& what) {
        for (char c : text) {
            const auto u = static_cast<unsigned char>(c);
            if ((u < 32 || u == 127) && allowed.find(c) == std::string::npos) {
                ADD_FAILURE() << what << ": control character " << int{u};
                return;
            }
        }
    }
};

TEST_F(PlayerFileFuzz, DamagedFilesKeepEveryWholeRecord) {
    for (int run = 0; run < 400; ++run) {
        const std::string what = "run " + std::to_string(run);
        const std::string before = playerFile(fuzz);
        writeFile(kPlayerFileName, before);
        try {
            admit(before, what);
            const std::string admitted = readFile(kPlayerFileName);
            standings(admitted, what);
        } catch (const RuntimeError& error) {
            ADD_FAILURE() << what << ": error " << error.number << " at " << error.location;
        }
    }
}

}  // namespace
