#include "records/hall_of_fame.h"

#include <vector>

#include "records/maintenance.h"
#include "records/records_fixture.h"

namespace {

TEST(HallOfFameYear, JanuaryNamesTheYearBefore) {
    struct Case {
        LocalTime now;
        const char* recordMonth;
        const char* text;
    };
    const Case cases[] = {
        {day(2026, 3, 1), "02", "02/26"}, {day(1995, 1, 2), "12", "12/94"},
        {day(2005, 1, 2), "12", "12/4"},  {day(2000, 1, 2), "12", "12/-1"},
        {day(2010, 1, 2), "11", "11/9"},  {day(2000, 2, 2), "01", "01/00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hallOfFameMonthText(c.recordMonth, c.now), c.text);
    }
}

TEST(HallOfFameLines, HeadersAndEntriesByteForByte) {
    Champion fox{"02", padRight("RED FOX", 30), 523};
    // 46 characters: 17 blanks either way.
    EXPECT_EQ(plainHallOfFameEntry(fox, day(2026, 3, 1)),
              std::string(17, ' ') + "02/26  RED FOX....................... " + "     523\r\n");
    EXPECT_EQ(ansiHallOfFameEntry(fox, day(2026, 3, 1)),
              std::string(17, ' ') + "\x1b[1;33m02/26  \x1b[1;36mRED FOX......................." +
                  " \x1b[1;37m     523\r\n");
    // 45 characters: 17.5 rounds to 18 for the plain file, down to 17 for the ANSI one.
    Champion early{"12", "OWL", 7};
    EXPECT_EQ(plainHallOfFameEntry(early, day(2005, 1, 3)),
              std::string(18, ' ') + "12/4  OWL........................... " + "       7\r\n");
    EXPECT_EQ(ansiHallOfFameEntry(early, day(2005, 1, 3)).substr(0, 18),
              std::string(17, ' ') + "\x1b");

    // "MY BBS" (6): 37 blanks; the title (29): 25.5 goes to 26.
    EXPECT_EQ(plainHallOfFameHeader("MY BBS"), std::string(37, ' ') + "MY BBS\r\n" +
                                                   std::string(26, ' ') +
                                                   "L E X I D I E    Hall of Fame\r\n \r\n");
    EXPECT_EQ(ansiHallOfFameHeader("THE BBS"),  // 73 / 2 = 36.5 goes to 36
              "\x1b[2J\r\n\x1b[1;34m" + std::string(36, ' ') + "THE BBS\r\n\x1b[1;31m" +
                  std::string(26, ' ') + "L E X I D I E    Hall of Fame\r\n \r\n");
    EXPECT_EQ(plainHallOfFameHeader(std::string(90, 'X')).substr(0, 1), "X");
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
    Champion fox{"02", "red fox", 523};
    std::string plain =
        plainHallOfFameHeader("MY BBS") + plainHallOfFameEntry(fox, day(2026, 3, 1));
    std::string ansi = ansiHallOfFameHeader("MY BBS") + ansiHallOfFameEntry(fox, day(2026, 3, 1));
    EXPECT_EQ(readFile(kHallOfFameText), plain);
    EXPECT_EQ(readFile(kHallOfFameAnsi), ansi);
    EXPECT_EQ(readFile("copy/HALL.ASC"), plain);
    EXPECT_EQ(readFile("copy/HALL.ANS"), ansi);

    writePlayers({makeRecord("OWL", 900, 1, "03-01-26", 1, "03")});
    maintainPlayerFile(requestAt(day(2026, 4, 1)));
    Champion owl{"03", "OWL", 900};
    EXPECT_EQ(readFile(kHallOfFameText), plain + plainHallOfFameEntry(owl, day(2026, 4, 1)));
    EXPECT_EQ(readFile("copy/HALL.ANS"), ansi + ansiHallOfFameEntry(owl, day(2026, 4, 1)));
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
        writePlayers({makeRecord("OWL", 300, 1, "02-01-26", 1, "02")});
        MaintenanceRequest request = requestAt(day(2026, 3, 1));
        request.textCopyPath = textCopy;
        request.ansiCopyPath = "HALL.ANS";
        std::vector<int16_t> failedAt;
        request.copyFailed = [&failedAt](const RuntimeError& e) { failedAt.push_back(e.location); };
        EXPECT_EQ(maintainPlayerFile(request), MaintenanceOutcome::Performed);
        // Only the unwritable place is a failure; an empty one means no copy.
        EXPECT_EQ(failedAt, std::vector<int16_t>(*textCopy ? 1 : 0, 340)) << textCopy;
        EXPECT_FALSE(std::filesystem::exists(kPlayerFileName));
        EXPECT_EQ(readFile("HALL.ANS"), readFile(kHallOfFameAnsi));
    }
}

// A maintenance killed part-way leaves the old player file; the next one finishes the work
// with the month's entry in each file once.
TEST_F(Maintenance, RunAgainAfterAnInterruptionEachEntryIsThereOnce) {
    const LocalTime now = day(2026, 3, 1);
    const Champion owl{"02", "OWL", 300};
    const std::string plain = plainHallOfFameHeader("MY BBS") + plainHallOfFameEntry(owl, now);
    const std::string ansi = ansiHallOfFameHeader("MY BBS") + ansiHallOfFameEntry(owl, now);
    const std::string earlier = plainHallOfFameEntry({"01", "FOX", 50}, now);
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

TEST_F(Maintenance, AFileOfThisMonthIsLeftAlone) {
    writePlayers({makeRecord("OWL", 300, 1, "03-01-26", 1, "03")});
    EXPECT_EQ(maintainPlayerFile(requestAt(day(2026, 3, 2))), MaintenanceOutcome::AlreadyDone);
    EXPECT_TRUE(std::filesystem::exists(kPlayerFileName));
    EXPECT_EQ(maintainPlayerFile(requestAt(day(2026, 3, 2))), MaintenanceOutcome::AlreadyDone);
}

}  // namespace
