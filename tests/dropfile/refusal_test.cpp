// Files that are not drop files of the format their name gives are refused before the door
// uses any of them: the detail names the file, the line and what is wrong.
#include "drop_file_fixture.h"
#include "dropfile/drop_file.h"
#include "pcboard_fixture.h"
#include "platform/runtime_error.h"
#include "platform/text.h"
#include "support/file_faults.h"

namespace {

// The helpers below start from good content and spoil it in one place, or the table hands good
// DOOR.SYS lines to a format they don't suit. A case writes its text under the given name, lets
// that name pick the kind and expects readDropFile to throw. Too few lines, unusable content and a
// number out of range have different error numbers, and the detail has to match to the letter.
FileOperations& disk = testFileOperations();

std::vector<std::string> doorSys() {
    return {"COM2:",    "38400",    "8",           "3",        "115200",   "Y",   "N",     "Y",
            "N",        "JOHN DOE", "SPRINGFIELD", "555-1234", "555-9876", "PW",  "110",   "42",
            "03/14/93", "3600",     "60",          "GR",       "24",       "Y",   "1,2,3", "2",
            "12/31/99", "1",        "Z",           "5",        "7",        "100", "1000"};
}

std::string doorSysWith(int line, const std::string& text) {
    std::vector<std::string> lines = doorSys();
    lines[static_cast<size_t>(line - 1)] = text;
    return joinLines(lines);
}

// Every byte value but the line feed, scrambled: binary noise of one line.
std::string noise() {
    std::string bytes;
    for (int i = 0; i < 600; ++i) {
        // 151 is odd, so it shares no factor with 256 and any 256 steps in a row give all byte
        // values; 600 steps pass through them at least twice. A line feed let through would change
        // the expected "has 1 line".
        const auto byte = static_cast<char>((i * 151 + 7) % 256);
        if (byte != '\n') bytes += byte;
    }
    return bytes;
}

std::string pcboardSysWithoutName() {
    std::string record = pcboardRecord();
    // The record is binary, so its refusal names offset 84, where these blanks start, instead of a
    // line.
    put(record, 84, std::string(25, ' '));
    return record;
}

std::string cut(size_t lines) {
    std::vector<std::string> kept = doorSys();
    kept.resize(lines);
    return joinLines(kept);
}

}  // namespace

TEST(DropFileRefusal, AFileThatIsNotOfItsFormatIsRefusedByFileLineAndWhat) {
    struct Case {
        const char* name;
        std::string text;
        int number;
        std::string detail;  // after the file's path
    } cases[] = {
        {"DOOR.SYS", "", kErrInputPastEnd, " is empty; a DOOR.SYS has at least 31 lines"},
        {"DOOR.SYS", cut(5), kErrInputPastEnd, " has 5 lines; a DOOR.SYS has at least 31 lines"},
        {"DOOR.SYS", cut(10), kErrInputPastEnd, " has 10 lines; a DOOR.SYS has at least 31 lines"},
        {"DOOR.SYS", doorSysWith(10, std::string(1 << 20, 'A')), kErrIllegalFunctionCall,
         " line 10: the file runs past 1 MiB there; no drop file is that large"},
        {"DOOR.SYS", doorSysWith(15, ""), kErrIllegalFunctionCall,
         " line 15: security level \"\" is not a number"},
        {"DOOR.SYS", doorSysWith(10, "   "), kErrIllegalFunctionCall,
         " line 10: the caller's name is empty"},
        {"DOOR.SYS", doorSysWith(19, "99999"), kErrOverflow,
         " line 19: minutes left \"99999\" does not fit its field (-32768 to 32767)"},
        {"CHAIN.TXT", noise(), kErrInputPastEnd, " has 1 line; a CHAIN.TXT has at least 21 lines"},
        {"DORINFO1.DEF", joinLines(doorSys()), kErrIllegalFunctionCall,
         " line 11: security level \"SPRINGFIELD\" is not a number"},
        {"door32.sys", joinLines(doorSys()), kErrIllegalFunctionCall,
         " line 1: comm type \"COM2:\" is not a number"},
        {"CALLINFO.BBS", joinLines(doorSys()), kErrOverflow,
         " line 5: minutes left \"115200\" does not fit its field (-32768 to 32767)"},
        {"GTUSER.BBS", "a JOHN DOE X\r\n", kErrIllegalFunctionCall,
         " line 1: too few blank-separated fields"},
        {"PCBOARD.SYS", pcboardSysWithoutName(), kErrIllegalFunctionCall,
         " offset 84: the caller's name is empty"},
    };
    for (const Case& test : cases) {
        // The inner parentheses make a std::string first; without them two char pointers would be
        // added, which does not compile.
        SCOPED_TRACE(test.name + (" " + test.detail));
        TempDirectory dir;
        dir.write(test.name, test.text);
        CallerData caller = callerFor(dir, test.name);
        // One case has its name in lower case, while the expected detail keeps the name as
        // written.
        const DropFileKind kind = dropFileKindFor(upperCase(test.name));
        try {
            readDropFile(disk, caller, kind, kTestNow);
            ADD_FAILURE() << "accepted";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number, test.number);
            EXPECT_EQ(error.detail, dir.file(test.name) + test.detail);
        }
    }
}
