// The game's version and release date, shown on the title, the card and the door's status.
#pragma once

inline constexpr const char* kVersionText = "1.0";
inline constexpr const char* kReleaseDate = "03-14-2026";
