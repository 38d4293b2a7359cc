/*
 * Checks how admitGameSet finds or adds a caller's record in the player file, counts the game set,
 * and either admits it, refuses it or calls for maintenance first. A test seeds the file, or
 * starts without records, builds a request with requestFor, and then compares the result or the
 * records read back. The request's gamesPerDay and savedSetWaiting callbacks double as probes that
 * note what admission passes to them. The test of clocks around midnight also runs
 * maintainPlayerFile and refreshStandings; its calls share one player file and month lock, so
 * their order is part of what it checks.
 */
#include "records/admission.h"

#include "records/bulletins.h"
#include "records/hall_of_fame.h"
#include "records/maintenance.h"
#include "records/month_lock.h"
#include "records/records_fixture.h"
#include "records/running_month.h"
#include "records/standings.h"
#include "support/file_faults.h"

namespace {

FileOperations& disk = testFileOperations();

// The name is padded to the fixed key width. The limit is the same whatever the record or the day
// of the month, and monthly maintenance stays at the request's default, which is on.
AdmissionRequest requestFor(const std::string& name, const LocalTime& today,
                            int16_t gamesPerDay = 3) {
    AdmissionRequest request;
    request.playerKey = padRight(name, kPlayerNameLength);
    request.today = today;
    // The limit is captured by value because the callback runs after this function's parameter is
    // gone.
    request.gamesPerDay = [gamesPerDay](const PlayerRecord&, int) { return gamesPerDay; };
    return request;
}

class Admission : public RecordsTest {};

TEST_F(Admission, ANewCallerGetsTheNextRecord) {
    writePlayers({makeRecord("ALICE", 10, 2, "03-13-26", 1)});
    AdmissionRequest request = requestFor("Bob Smith", day(2026, 3, 14));
    AdmissionResult result = admitGameSet(disk, request);
    EXPECT_EQ(result.outcome, AdmissionOutcome::Admitted);
    EXPECT_EQ(result.recordNumber, 2);
    EXPECT_FALSE(result.bestScore.has_value());
    std::string bytes = readFile(kPlayerFileName);
    ASSERT_EQ(bytes.size(), 104u);
    // The second record starts at byte 52: month (2), name (30), eight zero bytes, a little-endian
    // count of 1 (2), date (8) and another count of 1 (2), 52 in all. The length 2 is given for
    // the counts because the string would otherwise end at the zero byte.
    EXPECT_EQ(bytes.substr(52), std::string("03") + padRight("Bob Smith", 30) +
                                    std::string(8, '\0') + std::string("\x01\x00", 2) + "03-14-26" +
                                    std::string("\x01\x00", 2));
}

TEST_F(Admission, DailyLimitCountsGameSetsAndResetsOnANewDay) {
    AdmissionRequest request = requestFor("ALICE", day(2026, 3, 14));
    for (int set = 1; set <= 3; ++set) {
        AdmissionResult result = admitGameSet(disk, request);
        ASSERT_EQ(result.outcome, AdmissionOutcome::Admitted) << set;
        EXPECT_EQ(result.recordNumber, 1);
    }
    // The fourth set meets a count of 3 against a limit of 3. A refusal must leave both counters
    // as they were.
    EXPECT_EQ(admitGameSet(disk, request).outcome, AdmissionOutcome::DailyMaximum);
    PlayerRecord refused = readPlayers().at(0);
    EXPECT_EQ(refused.todayPlays, 3);
    EXPECT_EQ(refused.monthPlays, 3);

    // The same request a day later: today's count starts again at 1 while the month's goes on from
    // 3 to 4.
    request.today = day(2026, 3, 15);
    AdmissionResult next = admitGameSet(disk, request);
    EXPECT_EQ(next.outcome, AdmissionOutcome::Admitted);
    ASSERT_EQ(readPlayers().size(), 1u);
    PlayerRecord record = readPlayers()[0];
    EXPECT_EQ(record.todayPlays, 1);
    EXPECT_EQ(record.monthPlays, 4);
    EXPECT_EQ(record.lastPlayDate, "03-15-26");
}

// After the month closed, a caller's saved set is carried over and the caller gets a new
// record: the set it resumes was counted in the month before.
TEST_F(Admission, ANewCallerResumingACarriedOverSetStartsUncounted) {
    for (const bool waiting : {false, true}) {
        SCOPED_TRACE(waiting);
        // Rewritten on both passes, so that Bob Smith is a new caller again and gets record 2.
        writePlayers({makeRecord("ALICE", 10, 2, "03-13-26", 1)});
        AdmissionRequest request = requestFor("Bob Smith", day(2026, 3, 14));
        // Notes the record numbers the callback is given; comparing with exactly {2} also proves
        // that it runs once, with the number of the record being added.
        std::vector<int32_t> asked;
        request.savedSetWaiting = [&asked, waiting](int32_t record) {
            asked.push_back(record);
            return waiting;
        };
        const AdmissionResult result = admitGameSet(disk, request);
        EXPECT_EQ(result.outcome, AdmissionOutcome::Admitted);
        EXPECT_EQ(result.counted, !waiting);
        EXPECT_EQ(asked, std::vector<int32_t>{2});
        // A waiting set leaves both counters at 0, yet the new record still carries today's date.
        const PlayerRecord record = readPlayers().at(1);
        EXPECT_EQ(record.monthPlays, waiting ? 0 : 1);
        EXPECT_EQ(record.todayPlays, waiting ? 0 : 1);
        EXPECT_EQ(record.lastPlayDate, "03-14-26");
    }
}

class KnownCaller : public RecordsTest {};

TEST_F(KnownCaller, FindsTheRecordWhateverTheCaseAndTrailingBlanks) {
    writePlayers(
        {makeRecord("ALICE", 10, 2, "03-13-26", 1), makeRecord("red fox", 523, 5, "03-13-26", 2)});
    // The stored name is in lower case and the key in upper case; the match must give record 2
    // with its 523 and add no third record.
    AdmissionResult result = admitGameSet(disk, requestFor("RED FOX", day(2026, 3, 14)));
    EXPECT_EQ(result.recordNumber, 2);
    ASSERT_TRUE(result.bestScore.has_value());
    EXPECT_EQ(*result.bestScore, 523);
    EXPECT_EQ(readPlayers().size(), 2u);
}

TEST_F(KnownCaller, ALeadingBlankMakesAnotherPlayer) {
    writePlayers({makeRecord("RED FOX", 523, 5, "03-13-26", 2)});
    EXPECT_EQ(admitGameSet(disk, requestFor(" RED FOX", day(2026, 3, 14))).recordNumber, 2);
}

TEST_F(KnownCaller, ComingBackNextDayIsAdmittedAtTheLimit) {
    // Three plays already stand against the limit of three, but they date from the day before, so
    // the count restarts and ends at 1.
    writePlayers({makeRecord("RED FOX", 0, 9, "03-07-94", 3)});
    AdmissionResult result = admitGameSet(disk, requestFor("RED FOX", day(1994, 3, 8)));
    EXPECT_EQ(result.outcome, AdmissionOutcome::Admitted);
    EXPECT_EQ(readPlayers()[0].todayPlays, 1);
}

TEST_F(KnownCaller, TheLimitIsTheOneTheCarryOverRuleGives) {
    // With three plays today, requestFor's limit of 3 would refuse this set; the 5 from the
    // callback lets it through.
    writePlayers({makeRecord("RED FOX", 0, 7, "03-14-26", 3)});
    AdmissionRequest request = requestFor("RED FOX", day(2026, 3, 14));
    int16_t seenMonthPlays = -1;
    request.gamesPerDay = [&](const PlayerRecord& record, int) {
        seenMonthPlays = record.monthPlays;
        return int16_t{5};
    };
    EXPECT_EQ(admitGameSet(disk, request).outcome, AdmissionOutcome::Admitted);
    EXPECT_EQ(seenMonthPlays, 7);  // the count before this game set
}

TEST_F(KnownCaller, ANewCallerMeetsTheRuleWithItsNewRecord) {
    AdmissionRequest request = requestFor("RED FOX", day(2026, 3, 14));
    int16_t seenMonthPlays = -1;
    request.gamesPerDay = [&](const PlayerRecord& record, int) {
        seenMonthPlays = record.monthPlays;
        return int16_t{0};  // no daily check for a new record
    };
    EXPECT_EQ(admitGameSet(disk, request).outcome, AdmissionOutcome::Admitted);
    // A new record reaches the rule with this set already counted, hence 1, where a known caller's
    // record arrives with the count before it.
    EXPECT_EQ(seenMonthPlays, 1);
}

class MonthChange : public RecordsTest {};

TEST_F(MonthChange, RecordOneOfAnotherMonthCallsForMaintenanceBeforeAnyName) {
    writePlayers({makeRecord("RED FOX", 523, 5, "02-27-26", 2, "02")});
    AdmissionRequest request = requestFor("RED FOX", day(2026, 3, 1));
    // Record 1 is RED FOX's own, yet its month 02 against a March date stops the admission before
    // the set is counted.
    EXPECT_EQ(admitGameSet(disk, request).outcome, AdmissionOutcome::MaintenanceDue);
    EXPECT_EQ(readPlayers()[0].monthPlays, 5);  // untouched
}

TEST_F(MonthChange, WithoutMaintenanceTheFileKeepsGrowing) {
    writePlayers({makeRecord("RED FOX", 523, 5, "02-27-26", 2, "02")});
    AdmissionRequest request = requestFor("ALICE", day(2026, 3, 1));
    request.monthlyMaintenance = false;
    EXPECT_EQ(admitGameSet(disk, request).recordNumber, 2);
}

// Nodes meet the end of February with clocks a little apart, in this order.
TEST_F(MonthChange, ClocksAcrossMidnightCloseFebruaryOnceAndLoseNoSet) {
    writePlayers({makeRecord("OWL", 300, 4, "02-27-26", 1, "02")});
    // The clocks stand 30 seconds past midnight, 65 seconds past it and 10 seconds short of it.
    // 2026 is no leap year, so February ends on the 28th.
    const LocalTime ahead = LocalTime{2026, 3, 1, 0, 0, 30, 0};
    const LocalTime later = LocalTime{2026, 3, 1, 0, 1, 5, 0};
    const LocalTime behind = LocalTime{2026, 2, 28, 23, 59, 50, 0};
    // Holds the day of the month that admission hands to the limit rule, which shows the date it
    // acts on rather than the one on the node's clock: 28 for a clock already in March, 1 for one
    // still in February.
    int dayActedOn = 0;
    auto request = [&](const std::string& name, const LocalTime& now) {
        AdmissionRequest r = requestFor(name, now);
        r.gamesPerDay = [&](const PlayerRecord&, int dayOfMonth) {
            dayActedOn = dayOfMonth;
            return 3;
        };
        return r;
    };
    MaintenanceRequest close;
    close.bbsName = "MY BBS";

    // Half a minute past midnight by its clock: February still runs for the others.
    AdmissionResult early = admitGameSet(disk, request("EARLY", ahead));
    EXPECT_EQ(early.outcome, AdmissionOutcome::Admitted);
    EXPECT_EQ(early.playerFileMonth, "02");
    EXPECT_EQ(dayActedOn, 28);
    EXPECT_EQ(readPlayers()[1].lastPlayDate, "02-28-26");
    // A minute past: February closes, once.
    EXPECT_EQ(admitGameSet(disk, request("RED FOX", later)).outcome,
              AdmissionOutcome::MaintenanceDue);
    close.now = later;
    EXPECT_EQ(maintainPlayerFile(disk, close), MaintenanceOutcome::Performed);
    // The lock file names the month that was closed, not the one that begins.
    EXPECT_EQ(readFile(kMonthLockFileName), "2026-02\n");
    // A clock still in February neither closes again nor opens February anew.
    close.now = behind;
    EXPECT_EQ(maintainPlayerFile(disk, close), MaintenanceOutcome::AlreadyDone);
    AdmissionResult late = admitGameSet(disk, request("LATE", behind));
    EXPECT_EQ(late.playerFileMonth, "03");
    EXPECT_EQ(dayActedOn, 1);
    // LATE took record 1 of the restarted file, so RED FOX comes second.
    EXPECT_EQ(admitGameSet(disk, request("RED FOX", later)).recordNumber, 2);
    EXPECT_EQ(admitGameSet(disk, request("BOB", behind)).outcome, AdmissionOutcome::Admitted);
    // EARLY's set, admitted in February, ends in March: its score opens a record there.
    refreshStandings(disk, BestScoreUpdate{padRight("EARLY", kPlayerNameLength), 700, later, true});
    // Someone never admitted this visit is not entered.
    refreshStandings(disk, BestScoreUpdate{padRight("NOBODY", kPlayerNameLength), 5, later, false});

    const std::vector<PlayerRecord> march = readPlayers();
    // LATE, RED FOX, BOB and EARLY, in that order. OWL went with February and NOBODY was not
    // entered. LATE and BOB are dated March 1 although their clocks said February 28.
    ASSERT_EQ(march.size(), 4u);
    for (const PlayerRecord& record : march) {
        EXPECT_EQ(record.month, "03") << record.name;
        EXPECT_EQ(record.lastPlayDate, "03-01-26") << record.name;
    }
    EXPECT_EQ(trimTrailingSpaces(march[3].name), "EARLY");
    EXPECT_EQ(march[3].bestScore, 700);
    EXPECT_EQ(march[3].monthPlays, 1);
    // February's champion is settled at the close, so EARLY's later 700 does not displace OWL's
    // 300.
    const Champion owl{monthNumber({2026, 2}), "OWL", 300};
    EXPECT_EQ(readFile(kHallOfFameText),
              plainHallOfFameHeader("MY BBS") + plainHallOfFameEntry(owl));
}

class DamagedPlayerFile : public RecordsTest {};

TEST_F(DamagedPlayerFile, APartialRecordIsOverwrittenByTheNextNewRecord) {
    // One whole record and seven stray bytes make 59. The new record must start at byte 52, over
    // the stray bytes, which gives 104 and keeps later records aligned.
    writeFile(kPlayerFileName,
              encodePlayerRecord(makeRecord("ALICE", 10, 2, "03-13-26", 1)) + "PARTIAL");
    AdmissionResult result = admitGameSet(disk, requestFor("BOB", day(2026, 3, 14)));
    EXPECT_EQ(result.recordNumber, 2);
    EXPECT_EQ(readFile(kPlayerFileName).size(), 104u);
    EXPECT_EQ(trimTrailingSpaces(readPlayers()[1].name), "BOB");
}

TEST_F(DamagedPlayerFile, GarbageRecordsAreReadWithoutHarm) {
    std::string garbage;
    // The step of 37 is odd, so these 208 bytes all differ, control codes and values above 127
    // among them, and they are the same on every run.
    for (int i = 0; i < 52 * 4; ++i) garbage += static_cast<char>((i * 37 + 11) % 256);
    // Record 1 of this month, so no maintenance: its month and its date.
    garbage.replace(0, 2, "03");
    // The date follows month (2), name (30), score (8) and month count (2), hence offset 42.
    garbage.replace(42, 8, "03-14-26");
    writeFile(kPlayerFileName, garbage);
    AdmissionResult result = admitGameSet(disk, requestFor("BOB", day(2026, 3, 14)));
    EXPECT_EQ(result.outcome, AdmissionOutcome::Admitted);
    // The four garbage records still count as records, so BOB becomes the fifth.
    EXPECT_EQ(result.recordNumber, 5);
    // The standings and bulletins over it carry no control codes from the damaged names.
    Standings standings =
        refreshStandings(disk, BestScoreUpdate{"BOB", 12, day(2026, 3, 14), false});
    ASSERT_EQ(standings.entries.size(), 5u);
    std::string bulletin = plainBulletin(standings);
    for (size_t i = 0; i < bulletin.size(); ++i) {
        // Plain char may be signed, and a byte above 127 would then be negative and fail the
        // comparison with 32.
        unsigned char c = static_cast<unsigned char>(bulletin[i]);
        if (c == '\r' || c == '\n') continue;
        EXPECT_GE(c, 32) << "byte " << i;
    }
}

TEST_F(DamagedPlayerFile, CountersAtTheTopStayThere) {
    // 32767 is the largest 16-bit signed value; one more set must not wrap it to a negative count.
    writePlayers({makeRecord("BOB", 0, 32767, "03-13-26", 1)});
    admitGameSet(disk, requestFor("BOB", day(2026, 3, 14)));
    EXPECT_EQ(readPlayers()[0].monthPlays, 32767);
}

}  // namespace
