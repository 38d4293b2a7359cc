// The admission of a game set: find or create the caller's record, apply the daily limit and
// count the game set. A set that resumes a saved one was counted on the visit that began it:
// it is neither counted again nor refused at the daily maximum.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/file_operations.h"
#include "records/player_record.h"

enum class AdmissionOutcome { Admitted, DailyMaximum, MaintenanceDue };

struct AdmissionRequest {
    std::string playerKey;           // 30 characters
    bool monthlyMaintenance = true;  // the setting is not "N"
    LocalTime today;                 // the node's clock
    // The game's carry-over rule, given the caller's record as it stands and the day of the
    // month the admission acts on; returns the games per day in force. Called once per
    // admission that reaches a record.
    std::function<int(const PlayerRecord&, int dayOfMonth)> gamesPerDay;
    // True when a saved game set waits for the caller under record number `record`; asked
    // with the record in hand, under its lock. Empty: the set is a new one.
    std::function<bool(int32_t record)> savedSetWaiting;
};

struct AdmissionResult {
    AdmissionOutcome outcome = AdmissionOutcome::Admitted;
    int16_t recordNumber = 0;         // set when admitted
    std::optional<double> bestScore;  // a known caller's best score on file
    std::string playerFileMonth;      // when admitted: the month the record number belongs to
    bool counted = false;             // when admitted: the set is in todayPlays and monthPlays
};

// Admits the game set in the month the files give (see running_month.h); maintenance due when
// that month must be closed first.
AdmissionResult admitGameSet(FileOperations& disk, const AdmissionRequest& request);
// A caller's first record of the month: one game set, today, no score yet.
PlayerRecord newCallerRecord(const std::string& playerKey, const std::string& month,
                             const LocalTime& today);
