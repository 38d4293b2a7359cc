// Place numbers a drop-file failure is logged with in TRELIS.ERR. They are the door's
// location numbers for the same steps (door/error_locations.h, checked there at start-up);
// the drop-file layer keeps its own copy because it stands on the platform layer alone.
#pragma once

#include <cstdint>

inline constexpr int kPlaceCallinfo = 20;
inline constexpr int kPlaceDoorSys = 30;
inline constexpr int kPlaceDorinfo = 40;
inline constexpr int kPlaceGtuser = 45;
inline constexpr int kPlacePcboardSys = 50;
inline constexpr int kPlaceUsersSys = 55;
inline constexpr int kPlacePcboardDat = 57;
inline constexpr int kPlaceUsersFile = 58;
inline constexpr int kPlaceDoor32Sys = 60;
inline constexpr int kPlaceTribbs = 73;
inline constexpr int kPlaceUserinfo = 75;
inline constexpr int kPlaceSfdoors = 120;
inline constexpr int kPlaceChain = 130;
inline constexpr int kPlaceDropFileWrite = 140;
