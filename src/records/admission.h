// The admission of a game set: find or create the caller's record, apply the daily limit and
// count the game set.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "records/player_record.h"

enum class AdmissionOutcome { Admitted, DailyMaximum, MaintenanceDue };

struct AdmissionRequest {
    std::string playerKey;           // 30 characters
    bool monthlyMaintenance = true;  // the setting is not "N"
    LocalTime today;
    // The game's carry-over rule, given the caller's record as it stands; returns the games
    // per day in force. Called once per admission that reaches a record.
    std::function<int(const PlayerRecord&)> gamesPerDay;
};

struct AdmissionResult {
    AdmissionOutcome outcome = AdmissionOutcome::Admitted;
    int16_t recordNumber = 0;         // set when admitted
    std::optional<double> bestScore;  // a known caller's best score on file
    std::string playerFileMonth;      // when admitted: the month the record number belongs to
};

AdmissionResult admitGameSet(const AdmissionRequest& request);
