#include "records/hall_of_fame.h"

#include <sys/stat.h>

#include <vector>

#include "records/maintenance.h"
#include "records/month_lock.h"
#include "records/records_fixture.h"

namespace {

// The year is the one the champion's month belongs to, however late the maintenance runs.
TEST(HallOfFameYear, TheYearOfTheMonthTheScoresAreFrom) {
    struct Case {
        LocalTime now;
        const char* recordMonth;
        const char* lastPlayDate;
        const char* text;
    };
    const Case cases[] = {
        {day(2026, 3, 1), "02", "02-14-26", "02/26"},
        {day(1995, 1, 2), "12", "12-20-94", "12/94"},
        {day(2005, 1, 2), "12", "12-20-04", "12/04"},
        {day(2000, 1, 2), "12", "12-31-99", "12/99"},
        {day(2027, 2, 10), "12", "12-05-26", "12/26"},  // first call two months later
        {day(2028, 3, 1), "12", "12-05-26", "12/26"},   // more than a year later
        // No date of that month: the last time the month came round before today.
        {day(2027, 2, 10), "12", "        ", "12/26"},
        {day(2027, 1, 5), "11", "10-3x-26", "11/26"},
        {day(2026, 5, 5), "05", "", "05/25"},
        {day(2026, 1, 3), "XX", "", "XX/25"},  // an unreadable month counts as last month
    };
    for (const Case& c : cases) {
        Champion champion{c.recordMonth, "OWL", 7, c.lastPlayDate};
        EXPECT_EQ(hallOfFameMonthText(champion, c.now), c.text)
            << c.recordMonth << " " << c.lastPlayDate;
    }
}

TEST(HallOfFameLines, HeadersAndEntriesByteForByte) {
    Champion fox{"02", padRight("RED FOX", 30), 523, "02-14-26"};
    // 46 characters: 17 blanks either way.
    EXPECT_EQ(plainHallOfFameEntry(fox, day(2026, 3, 1)),
              std::string(17, ' ') + "02/26  RED FOX....................... " + "     523\r\n");
    EXPECT_EQ(ansiHallOfFameEntry(fox, day(2026, 3, 1)),
              std::string(17, ' ') + "\x1b[1;33m02/26  \x1b[1;36mRED FOX......................." +
                  " \x1b[1;37m     523\r\n");
    // 49 characters (a name past 30 is not cut): 15.5 rounds to 16 for the plain file, down
    // to 15 for the ANSI one.
    Champion longName{"12", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFG", 7, "12-20-04"};
    EXPECT_EQ(plainHallOfFameEntry(longName, day(2005, 1, 3)),
              std::string(16, ' ') + "12/04  ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFG " + "       7\r\n");
    EXPECT_EQ(ansiHallOfFameEntry(longName, day(2005, 1, 3)).substr(0, 16),
              std::string(15, ' ') + "\x1b");

    // "MY BBS" (6): 37 blanks; the title (29): 25.5 goes to 26.
    EXPECT_EQ(plainHallOfFameHeader("MY BBS"), std::string(37, ' ') + "MY BBS\r\n" +
                                                   std::string(26, ' ') +
                                                   "L E X I D I E    Hall of Fame\r\n \r\n");
    EXPECT_EQ(ansiHallOfFameHeader("THE BBS"),  // 73 / 2 = 36.5 goes to 36
              "\x1b[2J\r\n\x1b[1;34m" + std::string(36, ' ') + "THE BBS\r\n\x1b[1;31m" +
                  std::string(26, ' ') + "L E X I D I E    Hall of Fame\r\n \r\n");
    EXPECT_EQ(plainHallOfFameHeader(std::string(90, 'X')).substr(0, 1), "X");
}

// A damaged record's control bytes are blanked, as on the screen list and in the bulletins.
TEST(HallOfFameLines, ControlBytesOfADamagedRecordAreBlanked) {
    Champion damaged{"0\x1b", std::string("RED\x1b[2J\aFOX\x7f\r\n", 13), 523, "0\x1b-02-26"};
    const std::string plain = plainHallOfFameEntry(damaged, day(2026, 3, 1));
    const std::string ansi = ansiHallOfFameEntry(damaged, day(2026, 3, 1));
    EXPECT_EQ(plain,
              std::string(17, ' ') + "0 /26  RED [2J FOX................... " + "     523\r\n");
    EXPECT_EQ(ansi.find_first_of("\a\x7f\n"), ansi.size() - 1);  // only the line end
    EXPECT_NE(ansi.find("0 /26  \x1b[1;36mRED [2J FOX..."), std::string::npos);
}

class Maintenance : public RecordsTest {};

MaintenanceRequest requestAt(const LocalTime& now) {
    MaintenanceRequest request;
    request.now = now;
    request.bbsName = "MY BBS";
    request.textCopyPath = "copy/HALL.ASC";
    request.ansiCopyPath = "copy/HALL.ANS";
    return request;
}

TEST_F(Maintenance, FirstMaintenanceCreatesBothFilesThenOnlyAppends) {
    std::filesystem::create_directory("copy");
    writePlayers({makeRecord("OWL", 300, 1, "02-01-26", 1, "02"),
                  makeRecord("red fox", 523, 1, "02-02-26", 1, "02")});
    EXPECT_EQ(maintainPlayerFile(requestAt(day(2026, 3, 1))), MaintenanceOutcome::Performed);
    EXPECT_FALSE(std::filesystem::exists(kPlayerFileName));
    Champion fox{"02", "red fox", 523, "02-02-26"};
    std::string plain =
        plainHallOfFameHeader("MY BBS") + plainHallOfFameEntry(fox, day(2026, 3, 1));
    std::string ansi = ansiHallOfFameHeader("MY BBS") + ansiHallOfFameEntry(fox, day(2026, 3, 1));
    EXPECT_EQ(readFile(kHallOfFameText), plain);
    EXPECT_EQ(readFile(kHallOfFameAnsi), ansi);
    EXPECT_EQ(readFile("copy/HALL.ASC"), plain);
    EXPECT_EQ(readFile("copy/HALL.ANS"), ansi);

    writePlayers({makeRecord("OWL", 900, 1, "03-01-26", 1, "03")});
    maintainPlayerFile(requestAt(day(2026, 4, 1)));
    Champion owl{"03", "OWL", 900, "03-01-26"};
    EXPECT_EQ(readFile(kHallOfFameText), plain + plainHallOfFameEntry(owl, day(2026, 4, 1)));
    EXPECT_EQ(readFile("copy/HALL.ANS"), ansi + ansiHallOfFameEntry(owl, day(2026, 4, 1)));
}

TEST_F(Maintenance, ALateMaintenanceLabelsTheMonthOfTheScores) {
    writePlayers({makeRecord("OWL", 300, 4, "12-05-26", 1, "12")});
    EXPECT_EQ(maintainPlayerFile(requestAt(day(2027, 2, 10))), MaintenanceOutcome::Performed);
    EXPECT_NE(readFile(kHallOfFameText).find("12/26  OWL"), std::string::npos);
    EXPECT_NE(readFile(kHallOfFameAnsi).find("12/26  "), std::string::npos);
}

TEST_F(Maintenance, NoScoresNoEntryButTheFileIsDeleted) {
    writePlayers({makeRecord("OWL", 0, 1, "02-01-26", 1, "02"),
                  makeRecord("FOX", -3, 1, "02-01-26", 1, "02")});
    EXPECT_EQ(maintainPlayerFile(requestAt(day(2026, 3, 1))), MaintenanceOutcome::Performed);
    EXPECT_FALSE(std::filesystem::exists(kPlayerFileName));
    EXPECT_FALSE(std::filesystem::exists(kHallOfFameText));
}

TEST_F(Maintenance, UnusableCopyPlacesAreSkipped) {
    for (const char* textCopy : {"", "no-such-directory/HALL.ASC"}) {
        std::filesystem::remove(kMonthLockFileName);  // February anew
        writePlayers({makeRecord("OWL", 300, 1, "02-01-26", 1, "02")});
        MaintenanceRequest request = requestAt(day(2026, 3, 1));
        request.textCopyPath = textCopy;
        request.ansiCopyPath = "HALL.ANS";
        std::vector<int> failedAt;
        request.copyFailed = [&failedAt](const RuntimeError& e) { failedAt.push_back(e.location); };
        EXPECT_EQ(maintainPlayerFile(request), MaintenanceOutcome::Performed);
        // Only the unwritable place is a failure; an empty one means no copy.
        EXPECT_EQ(failedAt, std::vector<int>(*textCopy ? 1 : 0, 340)) << textCopy;
        EXPECT_FALSE(std::filesystem::exists(kPlayerFileName));
        EXPECT_EQ(readFile("HALL.ANS"), readFile(kHallOfFameAnsi));
    }
}

// A maintenance killed part-way leaves the old player file; the next one finishes the work
// with the month's entry in each file once.
TEST_F(Maintenance, RunAgainAfterAnInterruptionEachEntryIsThereOnce) {
    const LocalTime now = day(2026, 3, 1);
    const Champion owl{"02", "OWL", 300, "02-01-26"};
    const std::string plain = plainHallOfFameHeader("MY BBS") + plainHallOfFameEntry(owl, now);
    const std::string ansi = ansiHallOfFameHeader("MY BBS") + ansiHallOfFameEntry(owl, now);
    const std::string earlier = plainHallOfFameEntry({"01", "FOX", 50, "01-15-26"}, now);
    struct Case {
        const char* name;
        std::string plainBefore;  // absent when empty
        std::string ansiBefore;
    } cases[] = {
        {"killed after the plain entry", plain, ""},
        {"killed after both entries", plain, ansi},
        {"killed after both, an earlier month before", earlier + plain, ansi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(kHallOfFameText);
        std::filesystem::remove(kHallOfFameAnsi);
        std::filesystem::remove(kMonthLockFileName);
        writePlayers({makeRecord("OWL", 300, 1, "02-01-26", 1, "02")});
        if (!c.plainBefore.empty()) writeFile(kHallOfFameText, c.plainBefore);
        if (!c.ansiBefore.empty()) writeFile(kHallOfFameAnsi, c.ansiBefore);
        EXPECT_EQ(maintainPlayerFile(requestAt(now)), MaintenanceOutcome::Performed);
        EXPECT_EQ(readFile(kHallOfFameText), c.plainBefore);
        EXPECT_EQ(readFile(kHallOfFameAnsi), ansi);
        EXPECT_FALSE(std::filesystem::exists(kPlayerFileName));
        EXPECT_EQ(maintainPlayerFile(requestAt(now)), MaintenanceOutcome::AlreadyDone);
    }
}

// Cut short after the plain entry, then a better score stored in the old file before the next
// run: the month still has one entry.
TEST_F(Maintenance, AMonthIsEnteredOnceEvenWhenItsBestChangedMeanwhile) {
    const LocalTime now = day(2026, 3, 1);
    const std::string plain =
        plainHallOfFameHeader("MY BBS") + plainHallOfFameEntry({"02", "OWL", 300, "02-01-26"}, now);
    writeFile(kHallOfFameText, plain);
    writePlayers({makeRecord("OWL", 300, 1, "02-01-26", 1, "02"),
                  makeRecord("FOX", 900, 1, "02-02-26", 1, "02")});
    EXPECT_EQ(maintainPlayerFile(requestAt(now)), MaintenanceOutcome::Performed);
    EXPECT_EQ(readFile(kHallOfFameText), plain);
}

// A copy place that could not be written at the maintenance, or a copy deleted since, is
// written again when a visit ends; a copy that is right is left as it is.
TEST_F(Maintenance, AMissingCopyIsMadeAgainAtTheNextVisit) {
    writePlayers({makeRecord("OWL", 300, 1, "02-01-26", 1, "02")});
    MaintenanceRequest request = requestAt(day(2026, 3, 1));
    request.textCopyPath = "later/HALL.ASC";
    request.ansiCopyPath = "HALL.ANS";
    int failures = 0;
    request.copyFailed = [&failures](const RuntimeError&) { ++failures; };
    maintainPlayerFile(request);
    EXPECT_EQ(failures, 1);
    struct stat before {};
    ASSERT_EQ(stat("HALL.ANS", &before), 0);

    EXPECT_EQ(restoreHallOfFameCopies("later/HALL.ASC", "HALL.ANS").size(), 1u);  // still not
    std::filesystem::create_directory("later");
    EXPECT_TRUE(restoreHallOfFameCopies("later/HALL.ASC", "HALL.ANS").empty());
    EXPECT_EQ(readFile("later/HALL.ASC"), readFile(kHallOfFameText));
    struct stat after {};
    ASSERT_EQ(stat("HALL.ANS", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);

    std::filesystem::remove("HALL.ANS");
    EXPECT_TRUE(restoreHallOfFameCopies("", "HALL.ANS").empty());
    EXPECT_EQ(readFile("HALL.ANS"), readFile(kHallOfFameAnsi));
}

TEST_F(Maintenance, AFileOfThisMonthIsLeftAlone) {
    writePlayers({makeRecord("OWL", 300, 1, "03-01-26", 1, "03")});
    EXPECT_EQ(maintainPlayerFile(requestAt(day(2026, 3, 2))), MaintenanceOutcome::AlreadyDone);
    EXPECT_TRUE(std::filesystem::exists(kPlayerFileName));
    EXPECT_EQ(maintainPlayerFile(requestAt(day(2026, 3, 2))), MaintenanceOutcome::AlreadyDone);
}

}  // namespace
