// CHAIN.TXT (kind 5), lines 1 to 29; never rewritten. It gives no logon time, so the
// minutes used count from midnight.
#include "dropfile/chain_txt.h"

#include "dropfile/line_reading.h"
#include "platform/error_locations.h"

void readChainTxt(CallerData& c, const LocalTime&) {
    c.dropFileKind = kDropChainTxt;
    const int at = kLocChain;
    const std::vector<std::string> lines = readDropLines(c.dropFilePath, 29, at);
    auto text = [&](int n) { return trimmedLine(lines, n); };
    c.userRecord = number16(text(1), at);
    c.alias = text(2);
    c.userName = text(3);
    c.lastDateOn = text(8);
    c.pageLength = number16(text(10), at);
    c.securityLevel = number32(text(11), at);
    c.isSysop = number16(text(13), at) != 0;
    c.colour = text(14).find('1') != std::string::npos;
    c.minutesLeft = fitInt16(number32(text(16), at) / 60, at);
    c.baudText = text(20).find("KB") != std::string::npos ? "LOCAL" : text(20);
    c.comPort = number16(text(21), at);
    c.bbsName = text(22);
    c.logonSeconds = number32(text(24), at);
    c.minutesUsed = fitInt16(number32(text(25), at) / 60, at);
    c.uploadK = number32(text(26), at);
    c.uploads = number32(text(27), at);
    c.downloadK = number32(text(28), at);
    c.downloads = number32(text(29), at);
    c.node = 1;
    c.screenDisplay = true;
}
