// PCBOARD.SYS and USERS.SYS with PCBOARD.DAT and the BBS user file: binary records updated in
// place, only the named bytes changing.
#include "drop_file_fixture.h"
#include "dropfile/drop_file.h"
#include "dropfile/users_sys.h"
#include "pcboard_fixture.h"
#include "platform/runtime_error.h"
#include "support/file_faults.h"

namespace {

// PcboardFiles lays out four files that depend on one another: PCBOARD.DAT holds the path of
// USERS, and the PCBOARD.SYS record holds the number of the caller's record there. A test reads
// them into a CallerData, changes some fields and calls writeDropFile, which is given no kind and
// so needs a caller that readDropFile has filled. The expected bytes are the fixture's own strings
// patched at fixed offsets, so a stray change elsewhere in a compared file shows up.
FileOperations& disk = testFileOperations();

struct PcboardFiles {
    TempDirectory dir;
    // The 128 filler bytes behind the record reveal a rewrite that cuts the file off or runs on
    // past the record.
    std::string pcboardSys = pcboardRecord() + std::string(128, '\x11');
    // One filler record of 400 bytes puts the caller in record 2, which starts at (2 - 1) * 400 =
    // 400. A reader that ignored the record number would pick up filler.
    std::string users = std::string(400, '\x22') + userRecord();
    std::string usersSys = usersSysRecord();
    PcboardFiles() {
        dir.write("PCBOARD.SYS", pcboardSys);
        // The path of USERS is known once the temporary directory exists, so this content is built
        // here and not kept as a member.
        dir.write("PCBOARD.DAT", pcboardDat(dir.file("USERS")));
        dir.write("USERS", users);
        dir.write("USERS.SYS", usersSys);
    }
};

}  // namespace

TEST(PcboardSys, ReadsTheRecordPcboardDatAndTheUserRecord) {
    PcboardFiles f;
    CallerData c = callerFor(f.dir, "PCBOARD.SYS");
    readDropFile(disk, c, kDropPcboardSys, kTestNow);
    expectFields({
        {"kind", num(c.dropFileKind), "1"},
        {"screenDisplay", flag(c.screenDisplay), "on"},
        {"printerOn", flag(c.printerOn), "off"},
        {"pageBell", flag(c.pageBell), "on"},
        {"sysopFlagChar", c.sysopFlagChar, "S"},
        {"errorCorrected", flag(c.errorCorrected), "on"},
        {"graphicsText", c.graphicsText, "N"},
        {"colour", flag(c.colour), "off"},
        {"lockedRateText", c.lockedRateText, "38400"},
        {"baudText", c.baudText, "14400"},
        {"userRecord", num(c.userRecord), "2"},
        {"isSysop", flag(c.isSysop), "off"},
        {"firstName", c.firstName, "JOHN"},
        {"password", c.password, "SECRET"},
        {"logonMinute", num(c.logonMinute), "600"},
        {"minutesUsed", num(c.minutesUsed), "10"},
        {"logonTime", c.logonTime, "10:00"},
        {"timeAllowed", num(c.timeAllowed), "90"},
        {"downloadBytesAllowed", num(c.downloadBytesAllowed), "102400"},
        {"conferenceText", c.conferenceText, "3"},
        {"languageText", c.languageText, "FRE"},
        {"userName", c.userName, "JOHN DOE"},
        {"minutesLeft", num(c.minutesLeft), "50"},
        {"node", num(c.node), "4"},
        {"comPort", num(c.comPort), "2"},
        {"usersFilePath", c.usersFilePath, f.dir.file("USERS")},
        {"recordLocking", flag(c.recordLocking), "on"},
        {"city", c.city, "SPRINGFIELD"},
        {"lastDateOn", c.lastDateOn, "03-14-93"},
        {"securityLevel", num(c.securityLevel), "110"},
        {"timesOn", num(c.timesOn), "42"},
        {"pageLength", num(c.pageLength), "24"},
        {"userComment", c.userComment, "A COMMENT"},
        {"elapsedTimeOn", num(c.elapsedTimeOn), "30"},
        {"expirationDate", c.expirationDate, "930312"},
    });
}

TEST(PcboardSys, WrittenBackInPlace) {
    PcboardFiles f;
    CallerData c = callerFor(f.dir, "PCBOARD.SYS");
    readDropFile(disk, c, kDropPcboardSys, kTestNow);
    c.minutesRemaining = 44;
    c.minutesUsed = 16;
    c.screenDisplay = false;
    c.printerOn = true;
    c.securityLevel = 120;
    ASSERT_TRUE(writeDropFile(disk, c, kTestNow));

    std::string pcboard = f.pcboardSys;
    // Flags are two characters wide, " 0" for off and "-1" for on. The blank keeps the width, as a
    // shorter text would leave an old character behind. The two minute counts below are 16-bit
    // values, low byte first.
    put(pcboard, 0, " 0");
    put(pcboard, 2, "-1");
    put(pcboard, 54, le16(16));
    put(pcboard, 109, le16(44));
    EXPECT_EQ(f.dir.read("PCBOARD.SYS"), pcboard);
    std::string users = f.users;
    // The level is a single byte at 107 of the user record: 400 + 107 = 507 in the file, and 0x78
    // is 120.
    put(users, 400 + 107, std::string(1, '\x78'));
    EXPECT_EQ(f.dir.read("USERS"), users);
    EXPECT_EQ(f.dir.read("USERS.SYS"), f.usersSys);
}

TEST(PcboardSys, TheStopsOfTheFamily) {
    {
        PcboardFiles f;  // no connect speed: no caller, and PCBOARD.DAT is not needed
        std::string record = f.pcboardSys;
        // Five blanks cover the whole connect speed. The read must then return normally and leave
        // it to dropFileEndsRun to tell that there is no caller.
        put(record, 18, "     ");
        f.dir.write("PCBOARD.SYS", record);
        std::filesystem::remove(f.dir.file("PCBOARD.DAT"));
        CallerData c = callerFor(f.dir, "PCBOARD.SYS");
        readDropFile(disk, c, kDropPcboardSys, kTestNow);
        EXPECT_TRUE(dropFileEndsRun(c));
    }
    // The location shows which step stopped: 50 for PCBOARD.SYS, 57 for PCBOARD.DAT, 58 for the
    // user file. A user file of 500 bytes holds record 1 but just 100 of the 400 bytes of record
    // 2, so it ends too early.
    struct Case {
        const char* name;
        std::function<void(PcboardFiles&)> damage;
        int16_t number;
        int16_t location;
    } cases[] = {
        {"short PCBOARD.DAT",
         [](PcboardFiles& f) { f.dir.write("PCBOARD.DAT", pcboardDat(f.dir.file("USERS"), 118)); },
         kErrInputPastEnd, 57},
        {"no PCBOARD.DAT",
         [](PcboardFiles& f) { std::filesystem::remove(f.dir.file("PCBOARD.DAT")); },
         kErrFileNotFound, 57},
        {"user file too short",
         [](PcboardFiles& f) { f.dir.write("USERS", std::string(500, 'u')); }, kErrInputPastEnd,
         58},
        {"record 0",
         [](PcboardFiles& f) {
             std::string record = f.pcboardSys;
             // Records count from 1; number 0 would put the start at -400, so it has to be refused
             // before any seek.
             put(record, 23, le16(0));
             f.dir.write("PCBOARD.SYS", record);
         },
         kErrBadRecordNumber, 58},
        {"PCBOARD.SYS shorter than a record",
         [](PcboardFiles& f) { f.dir.write("PCBOARD.SYS", f.pcboardSys.substr(0, 100)); },
         kErrInputPastEnd, 50},
    };
    for (const Case& test : cases) {
        PcboardFiles f;
        // The damage comes after the constructor has written good files and before the read, and a
        // fresh fixture per case keeps one fault from reaching the next.
        test.damage(f);
        CallerData c = callerFor(f.dir, "PCBOARD.SYS");
        try {
            readDropFile(disk, c, kDropPcboardSys, kTestNow);
            ADD_FAILURE() << test.name;
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number, test.number) << test.name;
            EXPECT_EQ(error.location, test.location) << test.name;
        }
    }
}

TEST(PcboardSys, ASecurityLevelAboveAByteFailsTheRewrite) {
    PcboardFiles f;
    CallerData c = callerFor(f.dir, "PCBOARD.SYS");
    readDropFile(disk, c, kDropPcboardSys, kTestNow);
    // 255 is the most the user record's level byte can hold. 256 has to fail, since its low byte
    // is 0 and would be stored as level 0.
    c.securityLevel = 256;
    try {
        writeDropFile(disk, c, kTestNow);
        FAIL();
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number, kErrOverflow);
        EXPECT_EQ(error.location, 140);
    }
    // The overflow must be found before the user file is touched, or a failed rewrite would leave
    // it half changed.
    EXPECT_EQ(f.dir.read("USERS"), f.users);
}

TEST(PcboardSys, PcbdatNamesPcboardDatForBothKinds) {
    for (DropFileKind kind : {kDropPcboardSys, kDropUsersSys}) {
        PcboardFiles f;
        std::filesystem::create_directory(f.dir.file("pcb"));
        // The file gets another directory and another name, so a reader that looked beside the
        // drop file would find nothing there. Getting the path of USERS back shows that pcbDatPath
        // was followed.
        std::filesystem::rename(f.dir.file("PCBOARD.DAT"), f.dir.file("pcb/MAIN.DAT"));
        CallerData c = callerFor(f.dir, kind == kDropPcboardSys ? "PCBOARD.SYS" : "USERS.SYS");
        c.pcbDatPath = f.dir.file("pcb/MAIN.DAT");
        readDropFile(disk, c, kind, kTestNow);
        EXPECT_TRUE(c.recordLocking) << kind;
        EXPECT_EQ(c.usersFilePath, f.dir.file("USERS")) << kind;
    }
}

TEST(UsersSys, ReadsUsersSysOverThePcboardRecord) {
    PcboardFiles f;
    CallerData c = callerFor(f.dir, "USERS.SYS");
    readDropFile(disk, c, kDropUsersSys, kTestNow);
    // Where both sources have a value, USERS.SYS wins: JANE ROE and PASS here, JOHN DOE and SECRET
    // for the other kind. The two dates marked as user file still come from USERS. Level 300 is
    // readable because USERS.SYS keeps it in 16 bits.
    expectFields({
        {"kind", num(c.dropFileKind), "2"},
        {"baudText", c.baudText, "14400"},
        {"password", c.password, "PASS"},
        {"minutesUsed (kind 1 only)", num(c.minutesUsed), "0"},
        {"languageText (kind 1 only)", c.languageText, ""},
        {"userName", c.userName, "JANE ROE"},
        {"city", c.city, "SHELBYVILLE"},
        {"dataPhone", c.dataPhone, "555-0001"},
        {"homePhone", c.homePhone, "555-0002"},
        {"expertText", c.expertText, "Y"},
        {"protocolText", c.protocolText, "X"},
        {"securityLevel", num(c.securityLevel), "300"},
        {"timesOn", num(c.timesOn), "12"},
        {"pageLength", num(c.pageLength), "23"},
        {"uploads", num(c.uploads), "8"},
        {"userComment", c.userComment, "HELLO"},
        {"elapsedTimeOn", num(c.elapsedTimeOn), "30"},
        {"lastDateOn (user file)", c.lastDateOn, "03-14-93"},
        {"expirationDate (user file)", c.expirationDate, "930312"},
    });
}

TEST(UsersSys, WrittenBackWithTheElapsedTimeAndTheLevel) {
    PcboardFiles f;
    CallerData c = callerFor(f.dir, "USERS.SYS");
    readDropFile(disk, c, kDropUsersSys, kTestNow);
    c.minutesRemaining = 44;
    // A negative adjustment lowers the elapsed time. The clock has not moved since the read, so
    // the 30 minutes become 30 - 5 = 25, the value expected at offset 220.
    c.timeAdjustment = -5;  // the sysop gave 5 minutes
    c.securityLevel = 200;
    ASSERT_TRUE(writeDropFile(disk, c, kTestNow));

    std::string usersSys = f.usersSys;
    put(usersSys, 39, std::string(1, '\x01'));
    put(usersSys, 134, "14:05 ");
    put(usersSys, 145, le16(200));
    put(usersSys, 220, le16(25));
    EXPECT_EQ(f.dir.read("USERS.SYS"), usersSys);

    std::string pcboard = f.pcboardSys;
    // Reading this kind leaves minutesUsed at 0, and the rewrite puts that 0 over the 10 in the
    // record.
    put(pcboard, 54, le16(0));
    put(pcboard, 109, le16(44));
    EXPECT_EQ(f.dir.read("PCBOARD.SYS"), pcboard);

    // USERS.SYS's city, phones and counts are not the door's to copy into the user file.
    std::string users = f.users;
    // 0xc8 is 200: the level goes to both files, 16 bits wide in USERS.SYS and one byte here.
    put(users, 400 + 107, std::string(1, '\xc8'));
    EXPECT_EQ(f.dir.read("USERS"), users);
}

TEST(UsersSys, APcboardSysOfLessThanARecordIsItsOwnStop) {
    PcboardFiles f;
    CallerData c = callerFor(f.dir, "USERS.SYS");
    EXPECT_EQ(missingDropFilePlace(c, kDropUsersSys), 0);
    EXPECT_FALSE(pcboardSysTooShort(c));
    // 127 bytes are one short of the 128-byte record. A file that isn't there counts as too short
    // as well, without an exception.
    f.dir.write("PCBOARD.SYS", std::string(127, ' '));
    EXPECT_TRUE(pcboardSysTooShort(c));
    std::filesystem::remove(f.dir.file("PCBOARD.SYS"));
    EXPECT_TRUE(pcboardSysTooShort(c));
}
