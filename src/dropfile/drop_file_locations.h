// The drop files' numbered steps (platform/error_locations.h): a reader logs with its
// format's number.
#pragma once

enum DropFileLocation {
    kLocCallinfo = 20,
    kLocDoorSys = 30,
    kLocDorinfo = 40,
    kLocGtuser = 45,
    kLocPcboardSys = 50,
    kLocUsersSys = 55,
    kLocPcboardDat = 57,
    kLocUsersFile = 58,
    kLocDoor32Sys = 60,
    kLocTribbs = 73,
    kLocUserinfo = 75,
    kLocSfdoors = 120,
    kLocChain = 130,
    kLocDropFileWrite = 140,  // rewriting the drop file
};

inline constexpr int kDropFileLocations[] = {
    kLocCallinfo, kLocDoorSys,    kLocDorinfo,   kLocGtuser,       kLocPcboardSys,
    kLocUsersSys, kLocPcboardDat, kLocUsersFile, kLocDoor32Sys,    kLocTribbs,
    kLocUserinfo, kLocSfdoors,    kLocChain,     kLocDropFileWrite};
