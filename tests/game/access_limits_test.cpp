/*
 * Checks what keeps a caller out or ends a visit early: blackout periods, the day's maximum with
 * its carry-over, and the game's time limit. Small rules are called directly with tables of cases.
 * Screens go through VisitRun, where start comes first, say then lines up the caller's answers,
 * and harnessRun plays the check. A run that gives 0 met an ending, while -1 means the check let
 * the caller go on. What was sent and where the door waited is read from the VisitRun afterwards.
 */
#include "game/access_limits.h"

#include "game/visit_exits.h"
#include "game/visit_fixture.h"

namespace {

// A period has to start before it ends on the same day, so 2300/0100 and 1300/1300 are malformed,
// and closing over midnight takes two periods such as 2300/2359 and 0000/0100. The X and Y marks
// count in capitals, not in small letters, and XXXX beside a real time still passes.
TEST(Blackout, MalformedLines) {
    struct Case {
        const char* line;
        bool malformed;
    };
    const Case cases[] = {
        {"1200/1300", false}, {"XXXX/YYYY", false}, {"0000/0100", false}, {"2300/2359", false},
        {"2300/0100", true},  {"1300/1300", true},  {"", true},           {"xxxx/yyyy", true},
        {"1200-1300", true},  {"1200/13000", true}, {"12000/130", true},  {"XXXX/1300", false},
    };
    for (const Case& c : cases) EXPECT_EQ(blackoutLineMalformed(c.line), c.malformed) << c.line;
}

TEST(Blackout, BothEndsOfAPeriodAreClosed) {
    // The unused periods stay in the array to show that XXXX/YYYY closes nothing, not even at 0,
    // which is midnight.
    std::array<std::string, kBlackoutPeriods> periods = {"XXXX/YYYY", "1200/1300", "XXXX/YYYY",
                                                         "XXXX/YYYY", "XXXX/YYYY"};
    struct Case {
        int hhmm;
        bool closed;
    };
    for (Case c : {Case{1159, false}, Case{1200, true}, Case{1230, true}, Case{1300, true},
                   Case{1301, false}, Case{0, false}}) {
        EXPECT_EQ(insideBlackout(periods, c.hhmm), c.closed) << c.hhmm;
    }
}

// Puts the periods into an otherwise local configuration. They must lie together in slot order
// from index 22, counted from zero, so the third period goes to line[24].
GameConfigLines withPeriods(std::array<std::string, kBlackoutPeriods> periods) {
    GameConfigLines lines = localGameConfigLines();
    for (int i = 0; i < kBlackoutPeriods; ++i) lines.line[22 + i] = periods[i];
    return lines;
}

TEST(Blackout, TheRefusalScreenListsEveryPeriod) {
    VisitRun v;
    // 12:30 falls in the third slot, so the refusal cannot come from looking at the first period
    // alone.
    v.start({LocalTime{2026, 3, 14, 12, 30, 0, 0}});
    v.say("Please Try Again Later", "\r");
    GameConfigLines lines =
        withPeriods({"0100/0200", "XXXX/YYYY", "1200/1300", "XXXX/YYYY", "XXXX/YYYY"});
    EXPECT_EQ(harnessRun(v.h, [&](Door& door) { return checkBlackout(door, lines); }), 0);
    const Screen* refusal = v.waitedAt("Please Try Again Later");
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(v.row(*refusal, 8).substr(25, 26), "This Door is Not Available");
    EXPECT_EQ(v.row(*refusal, 10).substr(26, 24), "Between  01:00 and 02:00");
    // Used periods close up: the third slot is printed right under the first, with no row for the
    // XXXX/YYYY between them. Row 12 still shows the shading character, so the last two slots
    // printed nothing.
    EXPECT_EQ(v.row(*refusal, 11).substr(26, 24), "         12:00 and 13:00");
    EXPECT_EQ(v.row(*refusal, 12).substr(26, 5), std::string(5, '\xB0'));
    EXPECT_EQ(v.row(*refusal, 16).substr(27, 22), "Please Try Again Later");
}

// 13:01 is the first minute after the closed end at 13:00. Besides letting the caller on, the
// check must send nothing, hence the empty transcript.
TEST(Blackout, OutsideEveryPeriodTheDoorIsOpen) {
    VisitRun v;
    v.start({LocalTime{2026, 3, 14, 13, 1, 0, 0}});
    GameConfigLines lines =
        withPeriods({"0100/0200", "XXXX/YYYY", "1200/1300", "XXXX/YYYY", "XXXX/YYYY"});
    EXPECT_EQ(harnessRun(v.h, [&](Door& door) { return checkBlackout(door, lines); }), -1);
    EXPECT_TRUE(v.transcript.empty());
}

// The bad line stands last, behind four unused ones, so the check must get through to the final
// slot. A refusal would end the run with 0 as well, which is why the two texts are counted to tell
// the endings apart.
TEST(Blackout, AMalformedLineEndsTheDoorWithTheConfigurationError) {
    VisitRun v;
    v.start();
    GameConfigLines lines =
        withPeriods({"XXXX/YYYY", "XXXX/YYYY", "XXXX/YYYY", "XXXX/YYYY", "2300/0100"});
    EXPECT_EQ(harnessRun(v.h, [&](Door& door) { return checkBlackout(door, lines); }), 0);
    EXPECT_EQ(v.timesSent(" CONFIG FILE ERROR - BLACKOUT PERIOD Parameter "), 1u);
    EXPECT_EQ(v.timesSent("This Door is Not Available"), 0u);
}

// The count is fitted as text in two places, not read as a number: "5 games" becomes 99, not 5.
// Leading blanks do not count against the width, so "  7" still shows as 7.
TEST(DailyMaximum, CountBetweenTheBrackets) {
    const std::string tail = ")  for today.  You can play again tomorrow";
    EXPECT_EQ(dailyMaximumCountLine("5"), " ( 5" + tail);
    EXPECT_EQ(dailyMaximumCountLine("50"), " (50" + tail);
    EXPECT_EQ(dailyMaximumCountLine("5 games"), " (99" + tail);
    EXPECT_EQ(dailyMaximumCountLine("  7"), " ( 7" + tail);
}

// gamesPerDay 3 and carryOverDays 2 on the 5th: the cap is 9, earned 15.
TEST(CarryOver, GamesPerDayFromTheMonthsUnplayedSets) {
    struct Case {
        const char* name;
        int16_t monthPlays;
        int carryOverDays;
        int16_t isSysop;
        bool alreadyDone;
        int gamesPerDay;
    };
    // The expected figure is 3 * 5 earned, less monthPlays, plus one, held to the cap of 3 + 2 * 3
    // = 9. With 14 plays that is 15 - 14 + 1 = 2; with 4 it is 12, cut to 9; with 20 it is -4,
    // which is kept and not raised to zero. A sysop, a finished adjustment or 0 carry-over days
    // leave the configured 3.
    const Case cases[] = {
        {"known, capped", 4, 2, 0, false, 9},
        {"known, below the cap", 14, 2, 0, false, 2},
        {"new caller", 1, 2, 0, false, 9},
        {"sysop", 4, 2, 1, false, 3},
        {"once per run", 14, 2, 0, true, 3},
        {"carry-over off", 14, 0, 0, false, 3},
        {"more played than earned", 20, 2, 0, false, -4},
    };
    for (const Case& c : cases) {
        SimulatedClock clock(LocalTime{2026, 3, 5, 10, 0, 0, 0});
        Door door;
        door.clock = &clock;
        door.caller.isSysop = c.isSysop;
        Game game{door, seededRandom(7)};
        game.config.gamesPerDay = 3;
        game.config.gamesPerDayText = "3";
        game.config.carryOverDays = c.carryOverDays;
        game.carryOverDone = c.alreadyDone;
        PlayerRecord record;
        record.monthPlays = c.monthPlays;
        adjustForCarryOver(game, record, 5);
        EXPECT_EQ(game.config.gamesPerDay, c.gamesPerDay) << c.name;
        // The number and its text are separate fields, so the adjustment has to change both.
        EXPECT_EQ(game.config.gamesPerDayText, std::to_string(c.gamesPerDay)) << c.name;
        // A second admission of the run leaves it as it is.
        record.monthPlays = 0;
        // With monthPlays now 0, a fresh calculation would no longer come to 2 in the "below the
        // cap" row, so an unchanged figure shows that the first call marked the adjustment as
        // done.
        adjustForCarryOver(game, record, 5);
        EXPECT_EQ(game.config.gamesPerDay, c.gamesPerDay) << c.name;
    }
}

TEST(GameTime, MinutesLeftAcrossMidnightAndAtMostNinetyNine) {
    struct Case {
        int start;
        int16_t now;
        int minutes;
        int left;
    };
    // Times are minutes of the day. From 1430 to 5 the clock passed midnight: 5 + 1440 - 1430 = 15
    // minutes used, so 45 of 60 are left. At 600 to 600 the full 120 are left but 99 is stored.
    // The last case stops one minute short of the expiry.
    const Case cases[] = {
        {600, 710, 120, 10}, {600, 600, 120, 99}, {1430, 5, 60, 45}, {600, 659, 60, 1}};
    for (const Case& c : cases) {
        Door door;
        door.caller.clockMinute = c.now;
        Game game{door, seededRandom(7)};
        game.config.visitStartMinute = c.start;
        game.config.gameMinutes = c.minutes;
        EXPECT_FALSE(checkGameTime(game));
        EXPECT_EQ(game.state.playMinutesLeft, c.left) << c.start << " " << c.now;
    }
}

TEST(GameTime, NoMinutesMeansTheExpiryScreenAtOnce) {
    VisitRun v;
    v.start();
    v.game->config.gameMinutes = 0;
    MaybeEnding ending;
    // harnessRun hands back just a code, so the lambda also stores the ending, to tell which one
    // it was.
    EXPECT_EQ(harnessRun(v.h, [&](Door&) { return ending = checkGameTime(*v.game); }), 0);
    EXPECT_EQ(ending, Ending::Left);  // the visit then leaves through the standings
    EXPECT_EQ(v.timesSent(" Your  Game  Time  Has  Expired ! "), 1u);
    EXPECT_EQ(v.timesSent("Saving Current Game"), 0u);
}

// A caller whose BBS passed on the Enter that chose the door (or who typed ahead) still sees
// each notice that ends a visit, and it waits for a key pressed after it went up.
TEST(Notices, TypeAheadDoesNotPassThem) {
    // Each case reaches its notice by a different path, so the body sets up and runs the visit
    // itself, after the shared typed-ahead key and answers are in place.
    struct Case {
        const char* notice;
        HarnessOptions options;
        std::function<void(VisitRun&)> body;
    };
    const Case cases[] = {
        {"You can play again tomorrow",
         {},
         [](VisitRun& v) {
             v.writePlayers({v.record("JOHN DOE", 40, 9, "03-14-26", 3, "03")});
             v.runVisitToEnd();
         }},
        {"Please Try Again Later",
         {LocalTime{2026, 3, 14, 12, 30, 0, 0}},
         [](VisitRun& v) {
             GameConfigLines lines =
                 withPeriods({"1200/1300", "XXXX/YYYY", "XXXX/YYYY", "XXXX/YYYY", "XXXX/YYYY"});
             harnessRun(v.h, [&](Door& door) { return checkBlackout(door, lines); });
         }},
        {"Please  Come  Back  Soon",
         {},
         [](VisitRun& v) {
             v.game->config.gameMinutes = 0;
             harnessRun(v.h, [&](Door&) { return checkGameTime(*v.game); });
         }},
    };
    for (const Case& c : cases) {
        VisitRun v;
        v.start(c.options);
        // This key is in the line before the visit begins, as if typed ahead. The scripted answers
        // below are sent when their text comes up.
        lineQueueInput(v.h.door.line, "\r");
        v.say(c.notice, "\r");
        v.say("Press (ENTER) to Continue", "\r");
        c.body(v);
        EXPECT_NE(v.waitedAt(c.notice), nullptr) << c.notice;
        // callerNext counts the scripted answers used. Had the queued Enter passed the notice, the
        // first answer would not have been needed and the count would still be 0.
        EXPECT_GE(v.h.callerNext, 1u) << c.notice << ": the notice took the typed-ahead key";
    }
}

}  // namespace
