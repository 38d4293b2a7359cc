// Location numbers of the player-file and standings steps, written with a run-time error into
// TRELIS.ERR. They are the numbers of the door's location table (the game checks that the
// two agree); the records layer keeps its own copy because it stands on the platform alone.
#pragma once

#include <cstdint>

inline constexpr int kRecLocPlayerFile = 300;     // opening, reading and writing records
inline constexpr int kRecLocPlayerFileNew = 310;  // appending a new caller's record
inline constexpr int kRecLocStandings = 320;
inline constexpr int kRecLocBulletins = 330;
inline constexpr int kRecLocHallOfFame = 340;
inline constexpr int kRecLocMaintenance = 350;
