// The player file as a damaged disk or another program may leave it, through the admission,
// the best-score store, the standings and the bulletins. The first byte picks the request;
// the rest is the file. Every whole record the caller does not own comes through byte for
// byte, the standings are in order, and no bulletin shows a control character of a record.
#include <cmath>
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

namespace {

const std::string kCallerKey = padRight("RED FOX", kPlayerNameLength);
const LocalTime kToday{2026, 3, 14, 10, 0, 0, 0};
const double kScores[] = {0, 12.5, 1e300, -5, 77};

std::string recordAt(const std::string& file, size_t index) {
    return file.substr(index * kPlayerRecordSize, kPlayerRecordSize);
}

bool callersRecord(const std::string& bytes) {
    return namesMatch(decodePlayerRecord(bytes).name, kCallerKey);
}

void expectNoControls(const std::string& text, std::string_view allowed, const char* what) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        fuzzExpect((u >= 32 && u != 127) || allowed.find(c) != std::string_view::npos,
                   std::string(what) + " shows control character " + std::to_string(u));
    }
}

// Whole records other than the caller's are as they were.
void expectOthersKept(const std::string& before, const std::string& after, const char* step) {
    for (size_t i = 0; i < before.size() / kPlayerRecordSize; ++i) {
        const std::string was = recordAt(before, i);
        if (callersRecord(was)) continue;
        fuzzExpect(recordAt(after, i) == was,
                   std::string(step) + " changed record " + std::to_string(i + 1));
    }
}

}  // namespace

void fuzzPlayerFile(std::string_view input) {
    enterFuzzDirectory();
    const auto [request, file] = fuzzChoose(input, 40);
    const std::string before(file);
    writeFuzzFile(kPlayerFileName, before);
    try {
        AdmissionRequest admission;
        admission.playerKey = kCallerKey;
        admission.monthlyMaintenance = request % 2 == 0;
        admission.locking = request / 2 % 2 == 0;
        admission.today = kToday;
        admission.gamesPerDay = [](const PlayerRecord&) { return int16_t{3}; };
        const AdmissionResult admitted = admitGameSet(admission);
        const std::string afterAdmission = readFuzzFile(kPlayerFileName);
        if (admitted.outcome != AdmissionOutcome::Admitted)
            fuzzExpect(afterAdmission == before, "a refused admission wrote the file");
        expectOthersKept(before, afterAdmission, "the admission");

        const Standings standings = refreshStandings(
            admission.locking, BestScoreUpdate{kCallerKey, kScores[request / 4 % 5]});
        expectOthersKept(afterAdmission, readFuzzFile(kPlayerFileName), "the best-score store");
        for (size_t i = 0; i < standings.entries.size(); ++i) {
            fuzzExpect(std::isfinite(standings.entries[i].score), "a standing that is no number");
            if (i > 0)
                fuzzExpect(standings.entries[i - 1].score >= standings.entries[i].score,
                           "the standings out of order");
            expectNoControls(topPlayerLine(standings.entries[i]), "", "a top-players line");
        }
        expectNoControls(plainBulletin(standings), "\r\n", "the plain bulletin");
        expectNoControls(ansiBulletin(standings), "\r\n\x1b", "the ANSI bulletin");
    } catch (const RuntimeError& error) {
        fuzzFault("error " + std::to_string(error.number) + " at " +
                  std::to_string(error.location));
    }
}
