// The caller and the call as the BBS handed them over, filled once at start-up by the
// drop-file reader (or the local fill), read everywhere, written back by the drop-file writer.
//
// Flags are bool: each drop file's own convention ("Y", "-1", "TRUE", a number) is turned
// into one by its reader and back by its writer, nowhere else.
#pragma once

#include <cstdint>
#include <string>

enum DropFileKind {
    kDropNone = 0,
    kDropPcboardSys = 1,
    kDropUsersSys = 2,
    kDropDoorSys = 3,
    kDropCallinfoBbs = 4,
    kDropChainTxt = 5,
    kDropDorinfoDef = 6,
    kDropSfdoorsDat = 7,
    kDropUserinfoDat = 8,
    kDropGtuserBbs = 9,
    kDropTribbsSys = 10,
    kDropDoor32Sys = 11,
};

struct CallerData {
    // Caller and account.
    std::string userName;
    std::string firstName;
    std::string lastName;
    std::string alias;
    std::string city;
    std::string homePhone;
    std::string dataPhone;
    std::string password;  // only carried back into the drop file; never shown or logged
    std::string birthDate;
    std::string userComment;
    int16_t userRecord = 0;
    bool isSysop = false;
    int32_t securityLevel = 0;
    int16_t timesOn = 0;
    std::string lastDateOn;
    std::string expertText;
    std::string protocolText;
    int16_t pageLength = 0;
    int32_t uploads = 0;
    int32_t downloads = 0;
    int32_t uploadK = 0;
    int32_t downloadK = 0;
    int32_t dailyDownloadK = 0;
    int32_t dailyDownloadLimitK = 0;
    int32_t filesToday = 0;
    int32_t downloadBytesAllowed = 0;
    std::string conferenceText;
    std::string conferencesText;
    std::string expirationDate;
    std::string lastScanDate;
    int16_t elapsedTimeOn = 0;
    bool recordLocking = false;
    std::string languageText;

    // Time.
    int16_t minutesLeft = 0;
    int16_t timeAllowed = 0;
    std::string logonTime;
    int logonMinute = 0;  // minute of the day the caller logged on
    int32_t logonSeconds = 0;
    int16_t minutesUsed = 0;
    int16_t minutesRemaining = 0;
    int clockMinute = 0;  // minute of the visit's clock, past 1439 after midnight
    // Minutes the sysop took off the caller's time (negative: gave); USERS.SYS counts it in
    // the time used today.
    int16_t timeAdjustment = 0;

    // Line and terminal.
    std::string comPortText;
    int16_t comPort = 0;
    std::string baudText;  // "LOCAL": the drop file's local marker, kept for the write-back
    std::string lockedRateText;
    // A local visit (LOCAL on the command line): no line, the sysop at the door's terminal.
    // Set by start-up only; a drop file's local marker never sets it.
    bool localMode = false;
    bool errorCorrected = false;
    int16_t node = 0;
    int16_t dataBits = 0;
    bool ansi = false;
    bool colour = false;
    std::string graphicsText;
    bool screenDisplay = true;
    bool printerOn = false;
    bool pageBell = false;
    bool callerAlarm = false;
    std::string sysopFlagChar = " ";
    std::string nodeChatText;
    // DOOR32.SYS: comm type (0 local, 1 serial, 2 telnet) and the inherited handle.
    int16_t commType = -1;
    int32_t commHandle = -1;

    // BBS and files.
    std::string bbsName;
    std::string configBbsName;
    std::string sysopName;
    std::string sysopFirstName;
    std::string sysopLastName;
    std::string dropFilePath;  // as the configuration gives it, tokens replaced
    DropFileKind dropFileKind = kDropNone;
    std::string pcbDatPath;
    std::string usersFilePath;
};
