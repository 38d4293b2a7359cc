#include "game/card_cells.h"

#include "game/print.h"

std::string filledCell(int score) {
    const char white = '}';  // the markup code of the score's colour
    return white + formatNumber(score, 3) + white;
}
