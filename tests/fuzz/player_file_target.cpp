// The player file as a damaged disk or another program may leave it, through the admission,
// the best-score store, the standings and the bulletins. The first byte picks the request
// (maintenance on or off, games a day, the score, the bulletins written); the rest is the
// file. The caller's record is counted (or a new one made after the last whole record) or the file
// is left as it was; every other whole record comes through byte for byte; the standings are in
// order and no bulletin shows a control character of a record.
#include <algorithm>
#include <cmath>
#include <limits>
#include <regex>
#include <string>

#include "fuzz/fuzz_directory.h"
#include "fuzz/fuzz_target.h"
#include "platform/runtime_error.h"
#include "platform/text.h"
#include "records/admission.h"
#include "records/bulletins.h"
#include "records/player_file.h"
#include "records/player_record.h"
#include "records/standings.h"
#include "support/file_faults.h"

namespace {

// Writes the input as the player file, runs an admission on it and compares the file before and
// after, record by record. The file is then read again, because the admission may have changed it,
// and that content is the baseline for the best-score store, the standings and the bulletins. What
// the admission should do is worked out here from the old bytes alone, not taken from its answer.
// A RuntimeError from either stage is a fault, so damage has to be handled without one.
FileOperations& disk = testFileOperations();

const std::string kCallerKey = padRight("RED FOX", kPlayerNameLength);
// The text below is this same day as a record stores it, and ofThisMonth has March 2026 written
// into its tests. A change of date has to be made in all three places.
const LocalTime kToday{2026, 3, 14, 10, 0, 0, 0};
const std::string kTodayText = "03-14-26";
const int16_t kGamesPerDay[] = {-9, 1, 3, 99};
const double kScores[] = {0, 12.5, 1e300, -5, 77};

struct Request {
    bool monthlyMaintenance;
    int16_t gamesPerDay;
    double hiScore;
    bool bulletinsWritten;  // each write syncs the disk twice: now and then
};

// Takes the choice apart as a number of mixed base: 3 for maintenance, 4 for games, 5 for scores,
// 2 for bulletins. Choice 100 gives 100 % 3 = 1, maintenance on; 33 % 4 = 1, one game a day; 8 % 5
// = 3, the score -5; and 1 % 2 = 1, bulletins written.
Request requestFor(size_t choice) {
    return {choice % 3 != 0, kGamesPerDay[choice / 3 % 4], kScores[choice / 12 % 5],
            choice / 60 % 2 == 1};
}

// The index counts from 0 and must lie within the file: substr throws when the start is past the
// end, and gives a short string for a torn last record.
std::string recordAt(const std::string& file, size_t index) {
    return file.substr(index * kPlayerRecordSize, kPlayerRecordSize);
}

// The division drops a torn tail, so a file of two and a half records counts as two.
size_t wholeRecords(const std::string& file) {
    return file.size() / kPlayerRecordSize;
}

bool callersRecord(const std::string& bytes) {
    return namesMatch(decodePlayerRecord(bytes).name, kCallerKey);
}

std::string recordName(size_t index) {
    return " #" + std::to_string(index + 1);
}

void expectNoControls(const std::string& text, std::string_view allowed, const char* what) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 32 || u == 127) && allowed.find(c) == std::string_view::npos) {
            fuzzFault(std::string(what) + " shows control character " + std::to_string(u));
            return;
        }
    }
}

// n counts from 1, as record numbers do. Up to the old number of whole records it names a record
// that was there already; above that, one the admission added.
void expectCounted(const std::string& before, const std::string& after, size_t n) {
    const PlayerRecord counted = decodePlayerRecord(recordAt(after, n - 1));
    fuzzExpect(callersRecord(recordAt(after, n - 1)), "the counted record is not the caller's");
    fuzzExpect(counted.lastPlayDate == kTodayText, "the counted record's date not today");
    if (n <= wholeRecords(before)) {
        const PlayerRecord old = decodePlayerRecord(recordAt(before, n - 1));
        fuzzExpect(after.size() == before.size(), "the file grew for a known caller");
        fuzzExpect(recordAt(after, n - 1).substr(0, 32) == recordAt(before, n - 1).substr(0, 32),
                   "the month or the name of the counted record changed");
        fuzzExpect(counted.bestScore == old.bestScore, "the best score changed at the admission");
        // A count already at 32767 stays there instead of wrapping. The sum is worked out as int,
        // so the comparison itself cannot overflow.
        const int expected = old.monthPlays == std::numeric_limits<int16_t>::max()
                                 ? old.monthPlays
                                 : old.monthPlays + 1;
        fuzzExpect(counted.monthPlays == expected, "the month's plays not counted once");
    } else {
        // With two whole records and a fragment, n is 3 and the file must be exactly three records
        // long: the new record takes the fragment's place.
        fuzzExpect(after.size() == n * kPlayerRecordSize, "a torn tail not replaced");
        fuzzExpect(counted.monthPlays == 1 && counted.todayPlays == 1,
                   "a new record not counted once");
    }
}

// Record 1 stands for March 2026: month "03" and a date that puts it there, one of 2026 up to
// September or of the end of 2025 (the March nearest the date is the month's year).
bool ofThisMonth(const std::string& file) {
    // Needs at least one whole record; admit tests for that first. The match parts point into this
    // record's date, so the record has to stay alive until they are read.
    const PlayerRecord first = decodePlayerRecord(recordAt(file, 0));
    static const std::regex date("(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])-(2[56])");
    std::smatch parts;
    if (first.month != "03" || !std::regex_match(first.lastPlayDate, parts, date)) return false;
    const int month = std::stoi(parts[1].str());
    // "10-02-25" is taken as belonging to March 2026, while "09-30-25" is not and makes the
    // maintenance due.
    return parts[3].str() == "26" ? month <= 9 : month >= 10;
}

void admit(const std::string& before, const Request& r) {
    AdmissionRequest request;
    request.playerKey = kCallerKey;
    request.monthlyMaintenance = r.monthlyMaintenance;
    request.today = kToday;
    request.gamesPerDay = [games = r.gamesPerDay](const PlayerRecord&, int) { return games; };
    const AdmissionResult result = admitGameSet(disk, request);
    const std::string after = readFuzzFile(kPlayerFileName);
    const size_t whole = wholeRecords(before);
    // A file without a whole record has no month to compare, so maintenance is never due for it.
    const bool monthChanged = r.monthlyMaintenance && whole > 0 && !ofThisMonth(before);
    // The value whole means no match. With four whole records, a caller first found at index 2 is
    // expected on record 3, and one not found on record 5, just past the last.
    size_t firstMatch = whole;
    for (size_t i = 0; i < whole && firstMatch == whole; ++i)
        if (callersRecord(recordAt(before, i))) firstMatch = i;

    if (result.outcome != AdmissionOutcome::Admitted) {
        fuzzExpect(after == before, "a refused admission wrote the file");
        fuzzExpect((result.outcome == AdmissionOutcome::MaintenanceDue) == monthChanged,
                   "maintenance due other than at a new month");
        return;
    }
    fuzzExpect(!monthChanged, "admitted in a month that needs the maintenance first");
    const size_t n = static_cast<size_t>(result.recordNumber);
    fuzzExpect(n == firstMatch + 1,
               "admitted on record " + std::to_string(n) + " rather than the caller's first");
    // The checks below index by n - 1, which would wrap round for 0, so a wrong number ends the
    // comparison here.
    if (n != firstMatch + 1 || n == 0) return;
    for (size_t i = 0; i < whole; ++i)
        if (i + 1 != n)
            fuzzExpect(recordAt(after, i) == recordAt(before, i),
                       "the admission changed" + recordName(i));
    expectCounted(before, after, n);
}

void standings(const std::string& before, const Request& r) {
    const Standings s =
        refreshStandings(disk, BestScoreUpdate{kCallerKey, r.hiScore, kToday, false});
    const std::string after = readFuzzFile(kPlayerFileName);
    fuzzExpect(after.size() == before.size(), "the best-score store changed the file's size");
    fuzzExpect(s.entries.size() == wholeRecords(before), "a standing for each whole record");
    if (after.size() != before.size()) return;
    for (size_t i = 0; i < wholeRecords(before); ++i) {
        const std::string was = recordAt(before, i);
        const std::string now = recordAt(after, i);
        // The store is expected to update every record bearing the caller's name, not just the
        // first, so duplicates are all held to the same rule. Only bytes 32 to 39 of such a record
        // may differ.
        if (!callersRecord(was)) {
            fuzzExpect(now == was, "the best-score store changed" + recordName(i));
            continue;
        }
        fuzzExpect(now.substr(0, 32) == was.substr(0, 32) && now.substr(40) == was.substr(40),
                   "the best-score store changed more than the score of" + recordName(i));
        // The score never goes down or below zero: 10 stored and 12.5 played gives 12.5, while -2
        // stored and -5 played gives 0.
        const double best = std::max({decodePlayerRecord(was).bestScore, r.hiScore, 0.0});
        fuzzExpect(decodePlayerRecord(now).bestScore == best, "the best score of" + recordName(i));
    }
    for (size_t i = 0; i < s.entries.size(); ++i) {
        fuzzExpect(std::isfinite(s.entries[i].score), "a standing that is no number");
        if (i > 0)
            fuzzExpect(s.entries[i - 1].score >= s.entries[i].score, "the standings out of order");
        expectNoControls(topPlayerLine(s.entries[i]), "", "a top-players line");
    }
    expectNoControls(plainBulletin(s), "\r\n", "the plain bulletin");
    expectNoControls(ansiBulletin(s), "\r\n\x1b", "the ANSI bulletin");
    if (r.bulletinsWritten) {
        writeBulletins(disk, s, "TOP.TXT", "TOP.ANS");
        fuzzExpect(readFuzzFile("TOP.TXT") == plainBulletin(s),
                   "the bulletin written is not shown");
    }
    // Without an update the refresh must find as many records as before and leave the file equal
    // to the copy taken after the store.
    fuzzExpect(refreshStandings(disk, std::nullopt).entries.size() == s.entries.size(),
               "a read-only refresh sees other records");
    fuzzExpect(readFuzzFile(kPlayerFileName) == after, "a read-only refresh wrote");
}

}  // namespace

void fuzzPlayerFile(std::string_view input) {
    enterFuzzDirectory();
    // The count is the product of the bases requestFor divides by; a new value in one of its
    // tables changes both.
    const auto [choice, file] = fuzzChoose(input, 3 * 4 * 5 * 2);
    const Request request = requestFor(choice);
    const std::string before(file);
    writeFuzzFile(kPlayerFileName, before);
    try {
        admit(before, request);
        standings(readFuzzFile(kPlayerFileName), request);
    } catch (const RuntimeError& error) {
        fuzzFault("error " + std::to_string(error.number) + " at " +
                  std::to_string(error.location));
    }
}
