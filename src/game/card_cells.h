// A category's cell as the card shows it and the saved game keeps it: kOpenCell until the
// category is filled, then the score, three wide, in the card's white markup.
#pragma once

#include <string>

inline const std::string kOpenCell = "...";
std::string filledCell(int score);
