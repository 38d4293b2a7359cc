// The door runtime's numbered steps (platform/error_locations.h).
#pragma once

enum DoorLocation {
    kLocDoorConfig = 10,   // opening and reading the door configuration file
    kLocSerialOpen = 150,  // opening the caller's line
    kLocErrorLog = 160,
    kLocTextFile = 170,  // showTextFile
};

inline constexpr int kDoorLocations[] = {kLocDoorConfig, kLocSerialOpen, kLocErrorLog,
                                         kLocTextFile};
