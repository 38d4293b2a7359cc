/*
 * Admits a game set by asking the player records and acting on the answer. The request carries the
 * configuration, the time and callbacks into the game, which the records code uses while it
 * decides. The answer either fills in the game's record number, month and counted flag, ends the
 * visit, or calls for the monthly maintenance, after which the question is put again from the
 * start.
 */
#include "game/visit_records.h"

#include "display/display.h"
#include "door/door.h"
#include "door/draw.h"
#include "door/exit.h"
#include "game/access_limits.h"
#include "game/game.h"
#include "game/print.h"
#include "game/saved_game.h"
#include "game/visit_exits.h"
#include "records/admission.h"
#include "records/maintenance.h"

namespace {

// Built anew for each attempt, so the time is current even after a maintenance run. The callbacks
// hold the game by reference, so the request must not outlive it.
AdmissionRequest admissionRequest(Game& game, bool mayResume) {
    AdmissionRequest request;
    request.playerKey = game.config.playerKey;
    // Anything but exactly "N", an empty setting included, leaves the monthly maintenance on.
    request.monthlyMaintenance = game.config.monthlyMaintenance != "N";
    request.today = game.door.clock->now();
    // The limit is read only after adjustForCarryOver has seen the player's record, so an
    // adjustment it makes to the configured number counts in the answer.
    request.gamesPerDay = [&game](const PlayerRecord& record, int dayOfMonth) {
        adjustForCarryOver(game, record, dayOfMonth);
        return game.config.gamesPerDay;
    };
    // Left unset when the caller may not resume; the records code then has no way to ask about a
    // saved set.
    if (mayResume)
        request.savedSetWaiting = [&game](int32_t record) {
            return savedGameWaiting(game.config.playerKey, record);
        };
    return request;
}

}  // namespace

std::variant<CardShown, Ending> admitVisitGameSet(Game& game, bool mayResume) {
    CardShown card = CardShown::Kept;
    for (;;) {
        // Reset before the time check, so that leaveToResume would find nothing under way if the
        // visit ends here.
        game.state.currentScore = 0;
        game.state.moves = 0;
        // Before the set is counted: a caller whose minutes are up is not charged for it.
        if (const MaybeEnding ending = checkGameTime(game)) return *ending;
        AdmissionResult result = admitGameSet(*game.door.disk, admissionRequest(game, mayResume));
        // Without a best score in the answer, hiScore keeps the value it had.
        if (result.bestScore) game.state.hiScore = *result.bestScore;
        switch (result.outcome) {
            case AdmissionOutcome::Admitted:
                game.playerRecordNumber = result.recordNumber;
                game.playerFileMonth = result.playerFileMonth;
                game.setCounted = result.counted;
                return card;
            case AdmissionOutcome::DailyMaximum:
                return showDailyMaximum(game);
            // The break leaves only the switch. The loop then checks the time and asks for
            // admission again, and the card stays marked as drawn away whatever the later answer
            // is.
            case AdmissionOutcome::MaintenanceDue:
                performMonthlyMaintenance(game);
                card = CardShown::DrawnAway;
                break;
        }
    }
}

void performMonthlyMaintenance(Game& game) {
    Door& door = game.door;
    clearScreen(door);
    drawBox(door, {.topLeft = {.row = 9, .column = 16},
                   .bottomRight = {.row = 15, .column = 64},
                   .frame = FrameStyle::Double,
                   .border = {.foreground = Colour::Yellow, .background = Colour::Blue},
                   .fill = {.foreground = Colour::Blue, .background = Colour::Blue},
                   .fillCharacter = kLightShade});
    printAt(door, "Performing Monthly Hall of Fame Maintenance",
            {.foreground = Colour::LightGray, .background = Colour::Blue},
            {.row = 11, .column = 19});
    printAt(door, "- One Moment Please -",
            {.foreground = Colour::LightGray, .background = Colour::Blue},
            {.row = 13, .column = 31});
    delaySeconds(door, 3);
    MaintenanceRequest request;
    request.now = door.clock->now();
    request.bbsName = door.caller.configBbsName;
    request.textCopyPath = game.config.hallOfFameTextCopyPath;
    request.ansiCopyPath = game.config.hallOfFameAnsiCopyPath;
    // A saved set is looked up by player key and record number, so the maintenance reports a name
    // and number here for the saved game to be carried over too.
    request.carrySavedGame = [&door](const std::string& name, int32_t number) {
        carrySavedGameOver(*door.disk, name, number);
    };
    request.copyFailed = [&door](const RuntimeError& failure) { logRunTimeError(door, failure); };
    maintainPlayerFile(*door.disk, request);
}
