// The game's lines of the configuration file and the blackout check over whatever a sysop's
// editor may leave: mutated lines, random bytes, control characters, huge numbers. Every
// setting comes out in its range, and the blackout check either opens the door or ends it
// with one of its two screens.
#include <gtest/gtest.h>

#include "door/door.h"
#include "door/exit.h"
#include "engine_fixture.h"
#include "fuzz/fuzz_target.h"
#include "game/access_limits.h"
#include "game/game_config.h"
#include "game/visit_exits.h"
#include "platform/runtime_error.h"
#include "records/player_record.h"
#include "support/fuzz_bytes.h"
#include "support/harness.h"

namespace {

// Two draws in six fall to the default and mutate the line given, so many damaged lines stay close
// to a real setting; the other four replace it outright.
std::string damagedLine(FuzzBytes& fuzz, const std::string& line) {
    switch (fuzz.below(6)) {
        case 0:
            return fuzz.bytes(fuzz.below(16));
        case 1:
            return fuzz.oddNumber();
        case 2:
            return std::string(fuzz.below(3), ' ') + fuzz.oddNumber() + fuzz.bytes(fuzz.below(3));
        case 3:
            // 5000 to 9999 characters, all nines or all blanks, so a number far past any integer
            // type and a very long blank line both come up.
            return std::string(5000 + fuzz.below(5000), fuzz.oneIn(2) ? '9' : ' ');
        default:
            return fuzz.mutate(line);
    }
}

// A level-table entry of the right shape holding odd numbers, or a damaged one.
std::string levelEntry(FuzzBytes& fuzz, int16_t callerLevel) {
    // Each part is two characters, so an entry built from them keeps the nine-character shape of
    // "020=05/30". The draw below must match the nine parts listed here.
    static const char* const kParts[] = {"00", "99", "-9", "1E", ".5", "9.", " 5", "\x1b[", "  "};
    const auto part = [&] { return std::string(kParts[fuzz.below(9)]); };
    // Half the entries carry the caller's own level, so that they can match and their odd games
    // and minutes take effect; with a purely random level the table would seldom matter.
    const std::string level = fuzz.oneIn(2) ? std::to_string(callerLevel).substr(0, 3) : part();
    // Zeros pad the level to three places: "20" gives "020=", "-9" gives "0-9=". The min keeps the
    // unsigned count from wrapping below zero.
    std::string entry = std::string(3 - std::min<size_t>(3, level.size()), '0') + level + "=" +
                        part() + "/" + part();
    return fuzz.oneIn(4) ? fuzz.mutate(entry) : entry;
}

// Starts from the built-in lines so that a run mixes sound and damaged settings. Indices 12 to 21
// are the level table: half of those get a built entry, and the rest take the same one-in-three
// chance of damage as the other lines.
GameConfigLines randomLines(FuzzBytes& fuzz, int16_t callerLevel) {
    GameConfigLines lines = localGameConfigLines();
    for (int i = 0; i < kGameConfigLines; ++i) {
        const bool level = i >= 12 && i < 22;
        if (level && fuzz.oneIn(2)) {
            lines.line[i] = levelEntry(fuzz, callerLevel);
        } else if (fuzz.oneIn(3)) {
            lines.line[i] = damagedLine(fuzz, lines.line[i]);
        }
    }
    return lines;
}

// The minutes include both ends of int16_t and values around zero, and the level is 0, 10 or 20.
// The clock stays a real minute of the day, 0 to 1439, because it is not under test here.
CallerData randomCaller(FuzzBytes& fuzz) {
    static const int16_t kMinutes[] = {-32768, -1, 0, 1, 2, 60, 99, 1440, 32767};
    CallerData caller;
    caller.userName = fuzz.bytes(fuzz.below(50));
    caller.minutesRemaining = kMinutes[fuzz.below(9)];
    caller.securityLevel = static_cast<int32_t>(fuzz.below(3)) * 10;
    caller.isSysop = static_cast<int16_t>(fuzz.below(2));
    caller.clockMinute = static_cast<int>(fuzz.below(1440));
    return caller;
}

// The seed is fixed, so the run number in a failure message is enough to find the same input
// again. Each run reads the lines, settles them and then applies the carry-over rule to the
// result. One engine serves all runs, so the game's fields that matter are set anew each time.
TEST(GameConfigFuzz, AnyLinesSettleInRange) {
    FuzzBytes fuzz(19930312);
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    for (int run = 0; run < 1500; ++run) {
        const std::string what = "run " + std::to_string(run);
        CallerData caller = randomCaller(fuzz);
        GameConfigLines given = randomLines(fuzz, static_cast<int16_t>(caller.securityLevel));

        // Through the reader, which may find the file short.
        ConfigReader reader;
        reader.open = true;
        reader.lines.assign(given.line.begin(), given.line.end());
        // A shortened file keeps 0 to 26 lines, at least one too few, so reading it has to fail.
        if (fuzz.oneIn(10)) reader.lines.resize(fuzz.below(kGameConfigLines));
        GameConfigLines lines;
        try {
            lines = readGameConfig(reader);
        } catch (const RuntimeError& error) {
            // The one error allowed is input past end, and only for a file that really was short.
            // The reader must be closed on this path too, as after a full read.
            EXPECT_EQ(error.number, kErrInputPastEnd) << what;
            EXPECT_LT(reader.lines.size(), static_cast<size_t>(kGameConfigLines)) << what;
            EXPECT_FALSE(reader.open) << what;
            continue;
        }
        EXPECT_FALSE(reader.open) << what;
        // Reading hands the text over unchanged, however damaged; judging it is left to settling.
        // An ASSERT, because the checks after it rest on these lines.
        ASSERT_EQ(lines.line, given.line) << what;

        const GameConfig config = settleGameConfig(lines, caller);
        SCOPED_TRACE(what);
        fuzzExpectSettingsInRange(config, caller);

        // The carry-over rule on a damaged record's counts stays a number of this day.
        Game& game = *e.game;
        // The carry-over mark and the sysop flag are cleared since the game is shared between runs
        // and an earlier run could have left the mark set.
        game.config = config;
        game.carryOverDone = false;
        game.door.caller.isSysop = false;
        PlayerRecord record;
        // Covers the whole 16-bit range, negative counts included: a draw of 40000 is stored as
        // -25536.
        record.monthPlays = static_cast<int16_t>(fuzz.below(65536));
        adjustForCarryOver(game, record, game.door.clock->now().day);
        // With carry-over off the day's games must not change. With it on, the text has to be the
        // plain digits of the count, although settling alone keeps a text such as "5 games" whole.
        if (config.carryOverDays == 0) {
            EXPECT_EQ(game.config.gamesPerDay, config.gamesPerDay) << what;
        } else {
            EXPECT_EQ(game.config.gamesPerDayText, std::to_string(game.config.gamesPerDay)) << what;
        }
    }
}

// One blackout period: well formed, empty, odd numbers around the "/", or damaged.
std::string blackoutPeriod(FuzzBytes& fuzz) {
    // All the odd times are four characters wide, so the "/" stays in its usual place and the
    // damage lies in the number alone: exponents, signs, blanks, a tab, a fraction.
    const auto time = [&] {
        static const char* const kOdd[] = {"1E99",  "9E9 ", "-1E9", "0930", " 930", "12.5",
                                           "\t100", "2400", "+100", "0   ", "    ", "1D3 "};
        if (fuzz.oneIn(3)) return std::string(kOdd[fuzz.below(12)]);
        // Clock times are numbers of the form hour times 100 plus minute. 9:05 becomes 905 and is
        // padded to "0905"; midnight is 0 and becomes "0000". The largest, 2359, has four digits,
        // so the padding count cannot go negative.
        const size_t hhmm = fuzz.below(24) * 100 + fuzz.below(60);
        std::string text = std::to_string(hhmm);
        return std::string(4 - text.size(), '0') + text;
    };
    // Half the draws are two times around a "/", one in six is the unused period, and the rest
    // break the shape itself.
    switch (fuzz.below(6)) {
        case 0:
            return "XXXX/YYYY";
        case 1:
            return fuzz.mutate(time() + "/" + time());
        case 2:
            return fuzz.bytes(fuzz.below(4)) + "/" + fuzz.bytes(fuzz.below(6));
        default:
            return time() + "/" + time();
    }
}

// Huge numbers are numbers too: a start past every end is malformed, an end past every time
// closes the door to the end of the day.
TEST(GameConfigFuzz, BlackoutTimesAreComparedAsNumbers) {
    // The row "12.5/1300" is probed at 1300, so the end time itself counts as closed. "9E9 /9E99"
    // is well formed but starts after every time of day, so it has no time inside to probe.
    struct Case {
        const char* period;
        bool malformed;
        int closedAt;  // a time inside, or -1
    } cases[] = {
        {"1E99/2359", true, -1}, {"0000/9E99", false, 2359}, {"-1E9/0100", false, 0},
        {"0000/-1E9", true, -1}, {"12.5/1300", false, 1300}, {"9E9 /9E99", false, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(blackoutLineMalformed(c.period), c.malformed) << c.period;
        if (c.closedAt < 0) continue;
        std::array<std::string, kBlackoutPeriods> periods;
        periods.fill("XXXX/YYYY");
        // The period goes in the third place with unused ones around it, so the check has to pass
        // over "XXXX/YYYY" and go on looking.
        periods[2] = c.period;
        EXPECT_TRUE(insideBlackout(periods, c.closedAt)) << c.period;
    }
}

// The expected result is worked out from the two predicates, blackoutLineMalformed and
// insideBlackout, and the whole check must agree with them on whether the door opens and which
// screen the caller sees.
TEST(GameConfigFuzz, BlackoutCheckOpensOrEndsTheDoor) {
    FuzzBytes fuzz(20260314);
    for (int run = 0; run < 200; ++run) {
        const std::string what = "run " + std::to_string(run);
        GameConfigLines lines = localGameConfigLines();
        std::array<std::string, kBlackoutPeriods> periods;
        for (int i = 0; i < kBlackoutPeriods; ++i) {
            periods[i] = fuzz.oneIn(2) ? "XXXX/YYYY" : blackoutPeriod(fuzz);
            // The five periods are the last lines of the game's settings, indices 22 to 26.
            lines.line[22 + i] = periods[i];
        }
        const int hour = static_cast<int>(fuzz.below(24));
        const int minute = static_cast<int>(fuzz.below(60));

        bool malformed = false;
        for (const std::string& period : periods)
            malformed = malformed || blackoutLineMalformed(period);
        // A malformed line outranks a closed time: one is enough to bring the error screen, even
        // if another period covers the present minute. The time is in the periods' form, so 9:05
        // is 905.
        const bool closed = !malformed && insideBlackout(periods, hour * 100 + minute);

        Harness h;
        harnessInit(h,
                    {.start = LocalTime{2026, 3, 14, hour, minute, 0, 0}, .copyDataFiles = false});
        // Both the harness clock and this answer must be in place before the check runs, as the
        // check reads the time and may stop at a prompt.
        h.callerScript.push_back({"Please Try Again Later", {"\r"}});
        MaybeEnding ending;
        try {
            // The end must come back as a returned Ending. An exception of any type counts as a
            // failure, and the loop goes on with the next run.
            ending = checkBlackout(h.door, lines);
        } catch (...) {
            ADD_FAILURE() << what << ": neither open nor an orderly end";
            continue;
        }
        // An empty ending means the door is open, which must hold exactly when no line is
        // malformed and the time is outside every period.
        EXPECT_EQ(!ending, !malformed && !closed) << what;
        if (ending) {
            EXPECT_EQ(ending, Ending::Left) << what;
        }
        const std::string& sent = h.caller.sent;
        if (malformed) {
            EXPECT_NE(sent.find("CONFIG FILE ERROR"), std::string::npos) << what;
        } else if (closed) {
            EXPECT_NE(sent.find("This Door is Not Available"), std::string::npos) << what;
        }
    }
}

}  // namespace
