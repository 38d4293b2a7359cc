// CHAIN.TXT (kind 5), 21 to 29 lines read; never rewritten. It gives no logon time, so the
// minutes used count from midnight.
#include "dropfile/chain_txt.h"

#include <limits>

#include "dropfile/drop_file_locations.h"
#include "dropfile/line_reading.h"
#include "dropfile/text_drop_file.h"

namespace {

// Turns a text file of numbered lines into CallerData fields in one pass. The file is loaded
// first, then lines are fetched by 1-based number through helpers that take a description of the
// number being read. Times given in seconds pass through minutesOfSeconds, which bounds them
// before narrowing to 16 bits.
constexpr TextFormat kChainTxt{"CHAIN.TXT", 29, 21, kLocChain};

// Seconds on line `n`, as whole minutes in 16 bits.
int16_t minutesOfSeconds(const TextDropFile& f, int n, const char* what) {
    // The largest count accepted is 32767 * 60 + 59 = 1966079 seconds, which the division cuts to
    // 32767, so the cast cannot overflow. Part minutes are dropped: 3599 gives 59.
    constexpr int64_t kMinutes = std::numeric_limits<int16_t>::max();
    return static_cast<int16_t>(
        fieldNumber(f, n, rawLine(f, n), what, -kMinutes * 60 - 59, kMinutes * 60 + 59) / 60);
}

}  // namespace

void readChainTxt(FileOperations& disk, CallerData& c, const LocalTime&) {
    c.dropFileKind = kDropChainTxt;
    const TextDropFile f = readTextDropFile(disk, c.dropFilePath, kChainTxt);
    auto text = [&](int n) { return textLine(f, n); };
    c.userRecord = numberLine16(f, 1, "user record number");
    c.alias = text(2);
    c.userName = nameLine(f, 3, "the caller's name");
    c.lastDateOn = text(8);
    c.pageLength = numberLine16(f, 10, "page length");
    c.securityLevel = numberLine32(f, 11, "security level");
    c.isSysop = numberLine16(f, 13, "sysop flag") != 0;
    c.colour = text(14).find('1') != std::string::npos;
    c.minutesLeft = minutesOfSeconds(f, 16, "seconds left");
    // LOCAL is the text dropFileMarksLocal tests for, so a speed line with KB in it marks a local
    // call.
    c.baudText = text(20).find("KB") != std::string::npos ? "LOCAL" : text(20);
    c.comPort = numberLine16(f, 21, "port number");
    c.bbsName = text(22);
    c.logonSeconds = numberLine32(f, 24, "logon time in seconds");
    c.minutesUsed = minutesOfSeconds(f, 25, "seconds used");
    c.uploadK = numberLine32(f, 26, "K uploaded");
    c.uploads = numberLine32(f, 27, "uploads");
    c.downloadK = numberLine32(f, 28, "K downloaded");
    c.downloads = numberLine32(f, 29, "downloads");
    // No line is read for the node or the screen display, so both get fixed values.
    c.node = 1;
    c.screenDisplay = true;
}
