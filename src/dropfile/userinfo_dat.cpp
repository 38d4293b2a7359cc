// USERINFO.DAT (kind 8), 8 to 19 lines, read after the DOOR.SYS in the same directory; its
// lines replace what DOOR.SYS gave. Only USERINFO.DAT is written back, only its time left.
#include "dropfile/userinfo_dat.h"

#include "dropfile/door_sys.h"
#include "dropfile/drop_file_locations.h"
#include "dropfile/line_reading.h"
#include "dropfile/text_drop_file.h"
#include "dropfile/text_drop_file_edit.h"
#include "dropfile/text_fields.h"

namespace {

// Builds the caller in two passes: readDoorSys first fills it from the neighbouring file, then the
// lines of USERINFO.DAT overwrite some fields. dropFilePath points at DOOR.SYS during the first
// pass and must be back on USERINFO.DAT for the second and for the write.
constexpr TextFormat kUserinfoDat{"USERINFO.DAT", 19, 8, kLocUserinfo};

}  // namespace

std::string doorSysBesideUserinfo(const CallerData& caller) {
    const std::string& path = caller.dropFilePath;
    // Cuts the 12 characters of "USERINFO.DAT" off the end; a shorter path gives just "DOOR.SYS"
    // with no directory.
    return path.substr(0, path.size() >= 12 ? path.size() - 12 : 0) + "DOOR.SYS";
}

void readUserinfoDat(FileOperations& disk, CallerData& c, const LocalTime& now) {
    const std::string userinfoPath = c.dropFilePath;
    c.dropFilePath = doorSysBesideUserinfo(c);
    try {
        readDoorSys(disk, c, now);
    } catch (...) {
        // Restored before the error goes on, so the caller is not left naming DOOR.SYS.
        c.dropFilePath = userinfoPath;
        throw;
    }
    c.dropFilePath = userinfoPath;

    const TextDropFile f = readTextDropFile(disk, c.dropFilePath, kUserinfoDat);
    c.dropFileKind = kDropUserinfoDat;
    auto text = [&](int n) { return textLine(f, n); };
    c.userName = nameLine(f, 1, "the caller's name");
    c.baudText = text(2);
    c.errorCorrected = flagY(text(5));
    c.logonTime = trimSpaces(leftText(text(6), 5));
    // Worked out from the shortened text: "14:05:33" is cut to "14:05", which gives minute 845.
    c.logonMinute = timeToMinute(c.logonTime);
    c.minutesLeft = numberLine16(f, 8, "minutes left");
    c.alias = text(15);
    c.lastScanDate = text(19);
}

void writeUserinfoDat(FileOperations& disk, const CallerData& c, const LocalTime&) {
    TextDropFileEdit file = openTextDropFileEdit(disk, c.dropFilePath);
    setNumberLine(file, 8, c.minutesRemaining, std::to_string(c.minutesRemaining));
    saveTextDropFileEdit(disk, file);
}
