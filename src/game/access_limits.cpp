// The access limits and the start-up screens that refuse the door; the screens that end a
// visit because of them are among the visit's ways out.
#include "game/access_limits.h"

#include <cmath>

#include "display/display.h"
#include "door/door.h"
#include "door/draw.h"
#include "door/input.h"
#include "door/sysop_notice.h"
#include "game/game.h"
#include "game/print.h"
#include "game/visit_exits.h"
#include "records/player_record.h"

namespace {

// Decides whether a visit may start or go on, from the hours the sysop has closed, the games saved
// up over the month and the minutes played. The two checks return nothing when play may continue,
// or an ending once the refusal screen has been shown. The blackout check tests the form of the
// periods before it compares them with the clock. The carry-over step changes the game's
// configuration in place, so it is limited to one run.
constexpr const char* kEmptyPeriod = "XXXX/YYYY";
constexpr int kMinutesPerDay = 1440;

// Kept a double: a time such as "1E99" is a number beyond any int, and still compares.
double timeNumber(const std::string& text) {
    return std::nearbyint(leadingNumber(text));
}

Ending refuseMalformedBlackout(Door& door, int period, const std::string& text) {
    // Periods count from 1, so period 1 is reported as line G23.
    tellSysop(door, configFileName(door) + " game line G" + std::to_string(22 + period) +
                        ": blackout period " + std::to_string(period) + " is \"" + text +
                        "\", not HHMM/HHMM with the start before the end, nor XXXX/YYYY");
    clearScreen(door);
    printAt(door, " CONFIG FILE ERROR - BLACKOUT PERIOD Parameter ",
            {.foreground = Colour::LightGray, .background = Colour::Red}, {.row = 12, .column = 1},
            {.blink = true, .centred = true});
    delaySeconds(door, 5);
    clearScreen(door);
    return Ending::Left;
}

std::string periodLine(const std::string& period, bool first) {
    // "0800/1730" becomes "Between  08:00 and 17:30"; the nine spaces of later lines match the
    // width of "Between  " and keep the times in one column.
    return (first ? std::string("Between  ") : std::string(9, ' ')) + period.substr(0, 2) + ":" +
           period.substr(2, 2) + " and " + period.substr(5, 2) + ":" + period.substr(7, 2);
}

Ending refuseDuringBlackout(Door& door, const std::array<std::string, kBlackoutPeriods>& periods) {
    clearScreen(door);
    drawBox(door, {.topLeft = {.row = 5, .column = 24},
                   .bottomRight = {.row = 18, .column = 54},
                   .frame = FrameStyle::Double,
                   .border = {.foreground = Colour::LightGray, .background = Colour::Blue},
                   .fill = {.foreground = Colour::Blue, .background = Colour::Red},
                   .fillCharacter = kLightShade});
    printAt(door, "This Door is Not Available",
            {.foreground = Colour::LightGray, .background = Colour::Blue},
            {.row = 8, .column = 26});
    int row = 10;
    for (const std::string& period : periods) {
        // The row moves only when a period is printed, so the first one shown gets the "Between"
        // even if unused ones come before it. Five periods end at row 14, above the closing text
        // on row 16.
        if (period == kEmptyPeriod) continue;
        printAt(door, periodLine(period, row == 10),
                {.foreground = Colour::LightGray, .background = Colour::Blue},
                {.row = row, .column = 27});
        ++row;
    }
    printAt(door, "Please Try Again Later",
            {.foreground = Colour::LightGray, .background = Colour::Blue},
            {.row = 16, .column = 28});
    // Keys typed earlier are dropped so that they cannot answer the prompt before the screen is
    // read.
    dropTypeAhead(door);
    if (const MaybeEnding ending = pressEnter(door)) return *ending;
    clearScreen(door);
    return Ending::Left;
}

}  // namespace

bool blackoutLineMalformed(const std::string& period) {
    // Comes first because the substr calls here and in the other functions rely on nine characters
    // with the slash in the middle.
    if (period.size() != 9 || period[4] != '/') return true;
    if (period == kEmptyPeriod) return false;
    // Equal times are malformed too, and so is a period across midnight: 2300/0100 has to be given
    // as 2300/2359 and 0000/0100.
    return timeNumber(period.substr(0, 4)) >= timeNumber(period.substr(5, 4));
}

bool insideBlackout(const std::array<std::string, kBlackoutPeriods>& periods, int hhmm) {
    for (const std::string& period : periods) {
        if (period == kEmptyPeriod) continue;
        // Both ends belong to the period: 0800/0930 refuses at 930 and lets the caller in at 931.
        // The periods must have passed blackoutLineMalformed.
        if (timeNumber(period.substr(0, 4)) <= hhmm && hhmm <= timeNumber(period.substr(5, 4))) {
            return true;
        }
    }
    return false;
}

MaybeEnding checkBlackout(Door& door, const GameConfigLines& lines) {
    std::array<std::string, kBlackoutPeriods> periods;
    for (int i = 0; i < kBlackoutPeriods; ++i) periods[i] = lines.line[22 + i];  // G23-G27
    // All periods are checked before the clock is read, so a malformed one refuses the door at any
    // hour.
    for (int i = 0; i < kBlackoutPeriods; ++i) {
        if (blackoutLineMalformed(periods[i]))
            return refuseMalformedBlackout(door, i + 1, periods[i]);
    }
    LocalTime now = door.clock->now();
    // Hours and minutes are joined as digits, so 9:05 is 905, the same form as the periods.
    if (insideBlackout(periods, now.hour * 100 + now.minute))
        return refuseDuringBlackout(door, periods);
    return std::nullopt;
}

void adjustForCarryOver(Game& game, const PlayerRecord& record, int dayOfMonth) {
    GameConfig& config = game.config;
    if (game.door.caller.isSysop) return;
    if (game.carryOverDone) return;
    // The result replaces gamesPerDay, which is also the input, so a second run would build on an
    // already raised number.
    game.carryOverDone = true;
    if (config.carryOverDays == 0) return;
    // With 3 games a day and 2 carry-over days the cap is 9. On day 10 the caller has earned 30:
    // after 25 plays this month 6 games are left, after 5 plays 26, which the cap cuts to 9.
    int cap = config.gamesPerDay * config.carryOverDays + config.gamesPerDay;
    int earned = config.gamesPerDay * dayOfMonth;
    int games = earned - record.monthPlays + 1;
    if (games > cap) games = cap;
    config.gamesPerDay = games;
    config.gamesPerDayText = std::to_string(games);
}

MaybeEnding checkGameTime(Game& game) {
    int now = game.door.caller.clockMinute;
    // A clock behind the start means midnight has passed: a visit begun at minute 1430 and checked
    // at minute 10 counts as 1450, so 20 minutes have gone.
    if (now < game.config.visitStartMinute) now += kMinutesPerDay;
    int elapsed = now - game.config.visitStartMinute;
    if (elapsed >= game.config.gameMinutes) return showGameTimeExpired(game);
    int left = game.config.gameMinutes - elapsed;
    // From 1 to 99 here, as a used-up time has returned above; the cap does not lengthen or
    // shorten the visit itself.
    game.state.playMinutesLeft = left > 99 ? 99 : left;
    return std::nullopt;
}
