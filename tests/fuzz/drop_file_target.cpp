// Every drop-file reader, and the write-back of what it read, over any bytes. The first byte
// picks the format; the rest is the file the BBS left. A reader fills the caller or fails
// with a RuntimeError; whatever it read is written back without any other failure, and the
// file written back reads again.
#include <string>
#include <vector>

#include "dropfile/drop_file.h"
#include "dropfile/drop_file_fixture.h"
#include "dropfile/pcboard_fixture.h"
#include "dropfile/users_sys.h"
#include "fuzz/fuzz_target.h"
#include "platform/runtime_error.h"
#include "support/file_faults.h"
#include "support/temp_directory.h"

namespace {

FileOperations& disk = testFileOperations();

const LocalTime kNow{1993, 3, 12, 14, 5, 0, 0};

const char kDoorSysBeside[] =
    "COM2:\r\n38400\r\n8\r\n3\r\n115200\r\nY\r\nN\r\nY\r\nN\r\nJOHN DOE\r\nCITY\r\n1\r\n2\r\n"
    "PW\r\n110\r\n42\r\n03/14/93\r\n3600\r\n60\r\nGR\r\n24\r\nY\r\n1\r\n2\r\n12/31/99\r\n";

// The files a format reads beside its own, as a BBS leaves them.
void writeCompanions(const TempDirectory& dir, DropFileKind kind) {
    if (kind == kDropPcboardSys || kind == kDropUsersSys) {
        dir.write("PCBOARD.DAT", pcboardDat(dir.file("USERS")));
        dir.write("USERS", std::string(400, 'u') + userRecord());
        if (kind == kDropUsersSys) dir.write("PCBOARD.SYS", pcboardRecord());
    }
    if (kind == kDropUserinfoDat) dir.write("DOOR.SYS", kDoorSysBeside);
}

// Reads the caller; false when the reader refused the file (a RuntimeError) or the run ends.
bool readCaller(CallerData& caller, DropFileKind kind, const std::string& what) {
    try {
        readDropFile(disk, caller, kind, kNow);
        return !dropFileEndsRun(caller);
    } catch (const RuntimeError&) {
        return false;
    } catch (const std::exception& error) {
        fuzzFault(what + ": " + error.what());
    } catch (...) {
        fuzzFault(what + ": not a RuntimeError");
    }
    return false;
}

}  // namespace

void fuzzReadAndWriteBack(CallerData caller, DropFileKind kind, const std::string& what) {
    if (kind == kDropUsersSys && pcboardSysTooShort(caller)) return;
    if (!readCaller(caller, kind, what + " read")) return;
    caller.minutesRemaining = 17;
    try {
        if (!writeDropFile(disk, caller, kNow)) return;
    } catch (const RuntimeError&) {
        return;
    } catch (...) {
        fuzzFault(what + ": write-back failed with something other than a RuntimeError");
    }
    CallerData again;
    again.dropFilePath = caller.dropFilePath;
    again.sysopName = caller.sysopName;
    try {
        readDropFile(disk, again, kind, kNow);
    } catch (const RuntimeError& error) {
        fuzzFault(what + ": the file written back does not read again (error " +
                  std::to_string(error.number) + ")");
    }
}

void fuzzDropFile(std::string_view input) {
    static const TempDirectory dir("lexidie-fuzz-drop");
    static const std::vector<DropFileKind> kinds = dropFileKinds();
    const auto [variant, file] = fuzzChoose(input, kinds.size());
    const DropFileKind kind = kinds[variant];
    const std::string name = dropFileExampleName(kind);
    writeCompanions(dir, kind);
    dir.write(name, std::string(file));
    CallerData caller;
    caller.dropFilePath = dir.file(name);
    caller.sysopName = "SYSOP NAME";
    fuzzReadAndWriteBack(caller, kind, name);
}
