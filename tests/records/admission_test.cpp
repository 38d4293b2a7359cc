#include "records/admission.h"

#include "records/bulletins.h"
#include "records/records_fixture.h"
#include "records/standings.h"

namespace {

AdmissionRequest requestFor(const std::string& name, const LocalTime& today,
                            int16_t gamesPerDay = 3) {
    AdmissionRequest request;
    request.playerKey = padRight(name, kPlayerNameLength);
    request.today = today;
    request.gamesPerDay = [gamesPerDay](const PlayerRecord&) { return gamesPerDay; };
    return request;
}

class Admission : public RecordsTest {};

TEST_F(Admission, ANewCallerGetsTheNextRecord) {
    writePlayers({makeRecord("ALICE", 10, 2, "03-13-26", 1)});
    AdmissionRequest request = requestFor("Bob Smith", day(2026, 3, 14));
    AdmissionResult result = admitGameSet(request);
    EXPECT_EQ(result.outcome, AdmissionOutcome::Admitted);
    EXPECT_EQ(result.recordNumber, 2);
    EXPECT_FALSE(result.bestScore.has_value());
    std::string bytes = readFile(kPlayerFileName);
    ASSERT_EQ(bytes.size(), 104u);
    EXPECT_EQ(bytes.substr(52), std::string("03") + padRight("Bob Smith", 30) +
                                    std::string(8, '\0') + std::string("\x01\x00", 2) + "03-14-26" +
                                    std::string("\x01\x00", 2));
}

TEST_F(Admission, DailyLimitCountsGameSetsAndResetsOnANewDay) {
    AdmissionRequest request = requestFor("ALICE", day(2026, 3, 14));
    for (int set = 1; set <= 3; ++set) {
        AdmissionResult result = admitGameSet(request);
        ASSERT_EQ(result.outcome, AdmissionOutcome::Admitted) << set;
        EXPECT_EQ(result.recordNumber, 1);
    }
    EXPECT_EQ(admitGameSet(request).outcome, AdmissionOutcome::DailyMaximum);
    PlayerRecord refused = readPlayers().at(0);
    EXPECT_EQ(refused.todayPlays, 3);
    EXPECT_EQ(refused.monthPlays, 3);

    request.today = day(2026, 3, 15);
    AdmissionResult next = admitGameSet(request);
    EXPECT_EQ(next.outcome, AdmissionOutcome::Admitted);
    ASSERT_EQ(readPlayers().size(), 1u);
    PlayerRecord record = readPlayers()[0];
    EXPECT_EQ(record.todayPlays, 1);
    EXPECT_EQ(record.monthPlays, 4);
    EXPECT_EQ(record.lastPlayDate, "03-15-26");
}

class KnownCaller : public RecordsTest {};

TEST_F(KnownCaller, FindsTheRecordWhateverTheCaseAndTrailingBlanks) {
    writePlayers(
        {makeRecord("ALICE", 10, 2, "03-13-26", 1), makeRecord("red fox", 523, 5, "03-13-26", 2)});
    AdmissionResult result = admitGameSet(requestFor("RED FOX", day(2026, 3, 14)));
    EXPECT_EQ(result.recordNumber, 2);
    ASSERT_TRUE(result.bestScore.has_value());
    EXPECT_EQ(*result.bestScore, 523);
    EXPECT_EQ(readPlayers().size(), 2u);
}

TEST_F(KnownCaller, ALeadingBlankMakesAnotherPlayer) {
    writePlayers({makeRecord("RED FOX", 523, 5, "03-13-26", 2)});
    EXPECT_EQ(admitGameSet(requestFor(" RED FOX", day(2026, 3, 14))).recordNumber, 2);
}

TEST_F(KnownCaller, ComingBackNextDayIsAdmittedAtTheLimit) {
    writePlayers({makeRecord("RED FOX", 0, 9, "03-07-94", 3)});
    AdmissionResult result = admitGameSet(requestFor("RED FOX", day(1994, 3, 8)));
    EXPECT_EQ(result.outcome, AdmissionOutcome::Admitted);
    EXPECT_EQ(readPlayers()[0].todayPlays, 1);
}

TEST_F(KnownCaller, TheLimitIsTheOneTheCarryOverRuleGives) {
    writePlayers({makeRecord("RED FOX", 0, 7, "03-14-26", 3)});
    AdmissionRequest request = requestFor("RED FOX", day(2026, 3, 14));
    int16_t seenMonthPlays = -1;
    request.gamesPerDay = [&](const PlayerRecord& record) {
        seenMonthPlays = record.monthPlays;
        return int16_t{5};
    };
    EXPECT_EQ(admitGameSet(request).outcome, AdmissionOutcome::Admitted);
    EXPECT_EQ(seenMonthPlays, 7);  // the count before this game set
}

TEST_F(KnownCaller, ANewCallerMeetsTheRuleWithItsNewRecord) {
    AdmissionRequest request = requestFor("RED FOX", day(2026, 3, 14));
    int16_t seenMonthPlays = -1;
    request.gamesPerDay = [&](const PlayerRecord& record) {
        seenMonthPlays = record.monthPlays;
        return int16_t{0};  // no daily check for a new record
    };
    EXPECT_EQ(admitGameSet(request).outcome, AdmissionOutcome::Admitted);
    EXPECT_EQ(seenMonthPlays, 1);
}

class MonthChange : public RecordsTest {};

TEST_F(MonthChange, RecordOneOfAnotherMonthCallsForMaintenanceBeforeAnyName) {
    writePlayers({makeRecord("RED FOX", 523, 5, "02-27-26", 2, "02")});
    AdmissionRequest request = requestFor("RED FOX", day(2026, 3, 1));
    EXPECT_EQ(admitGameSet(request).outcome, AdmissionOutcome::MaintenanceDue);
    EXPECT_EQ(readPlayers()[0].monthPlays, 5);  // untouched
}

TEST_F(MonthChange, WithoutMaintenanceTheFileKeepsGrowing) {
    writePlayers({makeRecord("RED FOX", 523, 5, "02-27-26", 2, "02")});
    AdmissionRequest request = requestFor("ALICE", day(2026, 3, 1));
    request.monthlyMaintenance = false;
    EXPECT_EQ(admitGameSet(request).recordNumber, 2);
}

class DamagedPlayerFile : public RecordsTest {};

TEST_F(DamagedPlayerFile, APartialRecordIsOverwrittenByTheNextNewRecord) {
    writeFile(kPlayerFileName,
              encodePlayerRecord(makeRecord("ALICE", 10, 2, "03-13-26", 1)) + "PARTIAL");
    AdmissionResult result = admitGameSet(requestFor("BOB", day(2026, 3, 14)));
    EXPECT_EQ(result.recordNumber, 2);
    EXPECT_EQ(readFile(kPlayerFileName).size(), 104u);
    EXPECT_EQ(trimTrailingSpaces(readPlayers()[1].name), "BOB");
}

TEST_F(DamagedPlayerFile, GarbageRecordsAreReadWithoutHarm) {
    std::string garbage;
    for (int i = 0; i < 52 * 4; ++i) garbage += static_cast<char>((i * 37 + 11) % 256);
    garbage.replace(0, 2, "03");  // record 1 of this month, so no maintenance
    writeFile(kPlayerFileName, garbage);
    AdmissionResult result = admitGameSet(requestFor("BOB", day(2026, 3, 14)));
    EXPECT_EQ(result.outcome, AdmissionOutcome::Admitted);
    EXPECT_EQ(result.recordNumber, 5);
    // The standings and bulletins over it carry no control codes from the damaged names.
    Standings standings = refreshStandings(BestScoreUpdate{"BOB", 12});
    ASSERT_EQ(standings.entries.size(), 5u);
    std::string bulletin = plainBulletin(standings);
    for (size_t i = 0; i < bulletin.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(bulletin[i]);
        if (c == '\r' || c == '\n') continue;
        EXPECT_GE(c, 32) << "byte " << i;
    }
}

TEST_F(DamagedPlayerFile, CountersAtTheTopStayThere) {
    writePlayers({makeRecord("BOB", 0, 32767, "03-13-26", 1)});
    admitGameSet(requestFor("BOB", day(2026, 3, 14)));
    EXPECT_EQ(readPlayers()[0].monthPlays, 32767);
}

}  // namespace
