// Place numbers a drop-file failure is logged with in TRELIS.ERR. They are the door's
// location numbers for the same steps (door/error_locations.h, checked there at start-up);
// the drop-file layer keeps its own copy because it stands on the platform layer alone.
#pragma once

#include <cstdint>

inline constexpr int16_t kPlaceCallinfo = 20;
inline constexpr int16_t kPlaceDoorSys = 30;
inline constexpr int16_t kPlaceDorinfo = 40;
inline constexpr int16_t kPlaceGtuser = 45;
inline constexpr int16_t kPlacePcboardSys = 50;
inline constexpr int16_t kPlaceUsersSys = 55;
inline constexpr int16_t kPlacePcboardDat = 57;
inline constexpr int16_t kPlaceUsersFile = 58;
inline constexpr int16_t kPlaceDoor32Sys = 60;
inline constexpr int16_t kPlaceTribbs = 73;
inline constexpr int16_t kPlaceUserinfo = 75;
inline constexpr int16_t kPlaceSfdoors = 120;
inline constexpr int16_t kPlaceChain = 130;
inline constexpr int16_t kPlaceDropFileWrite = 140;
